// The precise ephemeris's positions: Chebyshev segments of rectangular
// coordinates, ecliptic and equinox J2000, in AU, over Julian days of
// dynamical time, as tools/precise/make_ephemeris.js writes them into
// "precise.dat": the Moon geocentric, the Earth-Moon barycentre and the
// planets to Neptune heliocentric from VSOP87 and ELP/MPP02, Pluto and
// Chiron heliocentric from the JPL-based files of the Swiss Ephemeris.
//
// The file (little-endian): "RADIXEPH", u32 version 1, u32 body count,
// then per body u32 body, u32 coefficients per coordinate N, u32 segments,
// u32 0, f64 first Julian day, f64 segment length in days, u64 offset of
// its coefficients; then per segment the N coefficients of x, of y and of z,
// the first one halved, f64. A file is checked whole when it is loaded: its
// length, every body once, each body's coefficients inside the file and
// covering the tier's years, every coefficient a finite number.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "base/file_read.h"

namespace radix::precise {

enum class SegmentBody : std::uint8_t {
  kMoon = 0,  // geocentric
  kEarthMoonBarycentre = 1,
  kMercury = 2,
  kVenus = 3,
  kMars = 4,
  kJupiter = 5,
  kSaturn = 6,
  kUranus = 7,
  kNeptune = 8,
  kPluto = 9,
  kChiron = 10,
};
inline constexpr int kSegmentBodyCount = 11;

using Vector3 = std::array<double, 3>;

// A position (AU) and its rate (AU a day).
struct StateVector {
  Vector3 position{};
  Vector3 velocity{};
};

// Why a file was refused.
enum class SegmentFileProblem : std::uint8_t {
  kRead,          // not read: read_fault says why
  kNotEphemeris,  // no "RADIXEPH" header of version 1
  kBadLayout,     // a body missing or twice, coefficients outside the file
  kShortRange,    // a body does not cover the years of the tier
  kNotFinite,     // a coefficient that is not a finite number
};

struct SegmentFileError {
  SegmentFileProblem problem = SegmentFileProblem::kRead;
  FileRead read;  // for kRead: the fault, errno, the kind of entry (no bytes)
};

// No ephemeris file of this kind is longer.
inline constexpr std::uintmax_t kSegmentFileMaxBytes = 64u << 20;

// The Julian days (universal time) the tier covers: 1800 January 1, 0h to
// 2400 January 1, 0h. Every body's segments reach a little beyond, for the
// light time and TT - UT.
inline constexpr double kFirstJulianDay = 2378496.5;
inline constexpr double kLastJulianDay = 2597641.5;

class SegmentFile {
 public:
  // Reads and checks a whole file.
  static std::optional<SegmentFileError> Load(const std::filesystem::path& path, SegmentFile& out);
  // The same from bytes in memory.
  static std::optional<SegmentFileError> FromBytes(std::span<const unsigned char> bytes, SegmentFile& out);

  bool loaded() const { return !coefficients_.empty(); }
  // The body's position and rate at a Julian day of dynamical time; none
  // outside its segments.
  std::optional<StateVector> State(SegmentBody body, double julian_day) const;

 private:
  struct Body {
    std::uint32_t coefficient_count = 0;
    std::uint32_t segment_count = 0;
    double first_day = 0;
    double segment_days = 0;
    std::size_t first = 0;  // index of its first coefficient
  };
  std::array<Body, kSegmentBodyCount> bodies_{};
  std::vector<double> coefficients_;
};

}  // namespace radix::precise
