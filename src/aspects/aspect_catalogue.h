// The catalogue of the twenty aspects and the twelve predefined aspect sets
// offered by the aspects window.
#pragma once

#include <cstdint>
#include <string_view>

#include "aspects/aspect_set.h"
#include "base/cp866.h"

namespace radix {

// How an aspect is read: a strain, an ease, or neither (the chart wheel
// styles its lines by it).
enum class AspectKind : std::uint8_t { kNeutral, kHarmonious, kTense };

struct AspectRow {
  std::string_view label;       // CP866, as shown in the aspects window
  double angle;                 // degrees; rows 19 and 20 hold the markers 1000 and 2000
  std::string_view short_name;  // CP866, at most 4 characters, for the cells of an aspect grid
  double orb;                   // degrees: how far from exact the chart's aspect grid and wheel
                                // still count the aspect; 0 for the two markers
  AspectKind kind;
};

// Row n = 1..20 of the catalogue. Throws std::out_of_range otherwise.
const AspectRow& AspectCatalogueRow(AspectNumber n);

inline constexpr int kPredefinedAspectSetCount = 12;

// Predefined set item = 1..12; the empty set for any other item.
AspectSet PredefinedAspectSet(int item);
// Its name (CP866); empty for any other item.
std::string_view PredefinedAspectSetName(int item);

// The menu of the twelve sets (items separated by "&", ended by "@"); in the
// seventh item the first two letters are Latin.
inline constexpr std::string_view kPredefinedAspectSetMenu =
    "Мажорные&Половинные&Квинтильные&Септиль Нонаген&Маж+Половинные&Маж+Квинтильные&Maж+Септиль Нонаген&Маж+Кармические&Квинт+Септ+Нон&Кармические&Все Минорные&Все@"_cp;

}  // namespace radix
