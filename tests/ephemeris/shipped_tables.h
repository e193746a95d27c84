// The shipped Pluto and Chiron tables, loaded once for the tests that compute charts with them.
#pragma once

#include <filesystem>
#include <span>

#include "ephemeris/table_files.h"

namespace radix {

inline const EphemerisTables& ShippedTables() {
  static const EphemerisTables tables = [] {
    const std::filesystem::path data = RADIX_SOURCE_DIR "/data";
    return LoadEphemerisTables(std::span(&data, 1));
  }();
  return tables;
}

}  // namespace radix
