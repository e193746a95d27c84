#include "aspects/aspect_catalogue.h"

#include <array>
#include <stdexcept>

namespace radix {

namespace {

// The twenty aspects in catalogue order (row i is aspect i + 1). Aspect 14
// is the decimal 51.428571, not an exact seventh of the circle; the last two
// rows (antiscia, contra-antiscia) carry marker values instead of angles.
// The orbs are the customary ones: 7 to 8 degrees for the conjunction, the
// square, the trine and the opposition, 5 for the sextile, 3 for the
// quincunx, 1 to 2 for the minor aspects.
// The kinds: the square, the opposition and the semi- and sesquisquares
// are tense; the sextile, the trine, the semisextile and the quintile
// family harmonious; the rest (the conjunction among them) neutral.
constexpr AspectKind N = AspectKind::kNeutral;
constexpr AspectKind H = AspectKind::kHarmonious;
constexpr AspectKind T = AspectKind::kTense;

constexpr std::array<AspectRow, kAspectCount> kAspectCatalogue = {{
    {"0-Град."_cp, 0.0, "0", 8.0, N},                  // 1
    {"60-Град."_cp, 60.0, "60", 5.0, H},               // 2
    {"90-Град."_cp, 90.0, "90", 7.0, T},               // 3
    {"120-Град."_cp, 120.0, "120", 7.0, H},            // 4
    {"180-Град."_cp, 180.0, "180", 8.0, T},            // 5
    {"30-Град."_cp, 30.0, "30", 2.0, H},               // 6
    {"150-Град."_cp, 150.0, "150", 3.0, N},            // 7
    {"45-Град."_cp, 45.0, "45", 2.0, T},               // 8
    {"135-Град."_cp, 135.0, "135", 2.0, T},            // 9
    {"72-Град."_cp, 72.0, "72", 2.0, H},               // 10
    {"36-Град."_cp, 36.0, "36", 1.5, H},               // 11
    {"144-Град."_cp, 144.0, "144", 2.0, H},            // 12
    {"108-Град."_cp, 108.0, "108", 1.5, H},            // 13
    {"51-Град."_cp, 51.428571, "51", 1.5, N},          // 14
    {"40-Град."_cp, 40.0, "40", 1.5, N},               // 15
    {"80-Град."_cp, 80.0, "80", 1.5, N},               // 16
    {"20-Град."_cp, 20.0, "20", 1.0, N},               // 17
    {"100-Град."_cp, 100.0, "100", 1.5, N},            // 18
    {"Антис."_cp, 1000.0, "Ант"_cp, 0.0, N},           // 19, marker
    {"КнтрАнтис"_cp, 2000.0, "КАнт"_cp, 0.0, N},       // 20, marker
}};

struct PredefinedSet {
  std::string_view name;
  AspectSet aspects;
};

// The twelve sets in menu order. None holds aspect 19 or 20.
constexpr std::array<PredefinedSet, kPredefinedAspectSetCount> kPredefinedSets = {{
    {"Мажорные"_cp, {1, 2, 3, 4, 5}},
    {"Половинные"_cp, {6, 7, 8, 9}},
    {"Квинтильные"_cp, {10, 11, 12, 13}},
    {"Септиль Нонаген"_cp, {14, 15}},
    {"Маж+Половинные"_cp, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {"Маж+Квинтильные"_cp, {1, 2, 3, 4, 5, 10, 11, 12, 13}},
    {"Maж+Септиль Нонаген"_cp, {1, 2, 3, 4, 5, 14, 15}},  // "Ma" Latin
    {"Маж+Кармические"_cp, {1, 2, 3, 4, 5, 15, 16, 17, 18}},
    {"Квинт+Септ+Нон"_cp, {10, 11, 12, 13, 14, 15, 16, 17, 18}},
    {"Кармические"_cp, {15, 16, 17, 18}},
    {"Все Минорные"_cp, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
    {"Все"_cp, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
}};

}  // namespace

const AspectRow& AspectCatalogueRow(AspectNumber n) {
  if (n < 1 || n > kAspectCount) throw std::out_of_range("aspect number outside 1..20");
  return kAspectCatalogue[static_cast<std::size_t>(n - 1)];
}

AspectSet PredefinedAspectSet(int item) {
  if (item < 1 || item > kPredefinedAspectSetCount) return AspectSet{};
  return kPredefinedSets[static_cast<std::size_t>(item - 1)].aspects;
}

std::string_view PredefinedAspectSetName(int item) {
  if (item < 1 || item > kPredefinedAspectSetCount) return {};
  return kPredefinedSets[static_cast<std::size_t>(item - 1)].name;
}

}  // namespace radix
