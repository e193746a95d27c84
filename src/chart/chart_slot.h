// ChartSlot: one chart's data (Greenwich date and time, moment, place), the
// objects switched on for it, and their computed longitudes. Charts: the
// three working slots, indexed from 1 (1 natal, 2 transit, 3 buffer and row
// date).
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace radix {

// Index of every per-object array.
enum ObjectId : int {
  kSun = 0,
  kMoon = 1,
  kMercury = 2,
  kVenus = 3,
  kMars = 4,
  kJupiter = 5,
  kSaturn = 6,
  kUranus = 7,
  kNeptune = 8,
  kPluto = 9,
  kAscendant = 10,
  kDescendant = 11,
  kNadir = 12,
  kZenith = 13,
  kAscendingNode = 14,
  kDescendingNode = 15,
  kCusp2 = 16,
  kCusp3 = 17,
  kCusp5 = 18,
  kCusp6 = 19,
  kCusp8 = 20,
  kCusp9 = 21,
  kCusp11 = 22,
  kCusp12 = 23,
  kWhiteMoon = 24,
  kBlackMoon = 25,
  kProserpina = 26,
  kChiron = 27,
  kPartOfFortune = 28,
  kPointOfSaturn = 29,
  kPlanetNode = 30,
};
inline constexpr int kObjectCount = 31;

// ObjectMark values: 0 off; 1 counted; 9 not aspected; 17 conjunctions only.
// Computation tests a mark only for being non-zero.
using ObjectMark = std::uint8_t;
inline constexpr ObjectMark kMarkOff = 0;
inline constexpr ObjectMark kMarkCounted = 1;
inline constexpr ObjectMark kMarkNotAspected = 9;
inline constexpr ObjectMark kMarkConjunctionsOnly = 17;

using ObjectMarks = std::array<ObjectMark, kObjectCount>;
using Longitudes = std::array<double, kObjectCount>;

// The longitude of an object that has not been computed for the slot's data.
inline constexpr double kNotComputed = 1.0e9;

// The object of house cusp k (1..12): 1 Asc, 4 Nadir, 7 Des, 10 Zenith.
inline constexpr std::array<ObjectId, 13> kCuspObject = {
    kAscendant, kAscendant, kCusp2, kCusp3, kNadir,      kCusp5,  kCusp6,
    kDescendant, kCusp8,    kCusp9, kZenith, kCusp11, kCusp12};

// The moment and the date fields are set together with SetChartDate or
// SetChartMoment (below), never one without the other.
struct ChartSlot {
  double moment = 0.0;         // Julian centuries from JD 2415020.0, Greenwich
  double geo_longitude = 0.0;  // degrees, east positive
  double geo_latitude = 0.0;   // degrees, north positive
  double time_of_day = 0.0;    // Greenwich decimal hours
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::string name;  // CP866, no spaces
  ObjectMarks marks{};
  Longitudes longitudes = FilledNotComputed();

  static constexpr Longitudes FilledNotComputed() {
    Longitudes l{};
    l.fill(kNotComputed);
    return l;
  }
};

// A slot's date fields and its moment change together, through these two
// only, so that they always agree.
// Sets Year, Month, Day and TimeOfDay as given and the Moment they give.
void SetChartDate(ChartSlot& slot, std::int32_t year, std::int32_t month, std::int32_t day, double hour);
// Sets the Moment and the Greenwich date and hour it falls on.
void SetChartMoment(ChartSlot& slot, double moment);

inline constexpr int kChartSlotCount = 3;
inline constexpr int kNatalSlot = 1;
inline constexpr int kTransitSlot = 2;
inline constexpr int kBufferSlot = 3;

struct Charts {
  std::array<ChartSlot, kChartSlotCount> slots;
  ChartSlot& operator[](int index) { return slots.at(static_cast<std::size_t>(index - 1)); }
  const ChartSlot& operator[](int index) const { return slots.at(static_cast<std::size_t>(index - 1)); }
};

}  // namespace radix
