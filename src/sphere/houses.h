// Sidereal time, the obliquity of the ecliptic and the twelve house cusps in
// the six house systems (Topocentric, Placidus, Regiomontanus, Campanus,
// Koch, Equal from the Ascendant).
//
// Cusps come back in degrees, not reduced to one turn (most lie in
// (-180, 180]); the caller reduces each with Reduce360 before storing it.
//
// Beyond the polar circles, wherever |tan phi' tan eps| >= 1 (phi' the
// geocentric latitude), Placidus and Koch have no sound cusps: some points
// of the ecliptic never rise or set, the Placidus semi-arc search may find
// no sign change or a wrong one, and the Koch arcsine may have no value or
// a meaningless one. There the Topocentric cusps are returned instead, with
// fell_back set and system_used = kTopocentric, so the caller can show
// kHouseFallbackMessage. The semi-arc walk goes up to 180 degrees at most
// (no semi-arc is longer), so nothing hangs.
//
// At the poles themselves (latitude exactly +-90, or beyond) there are no
// houses: the horizon is the equator, the meridian any great circle, and the
// formulas only turn the last bits of tan 90 degrees into numbers. No cusp is
// computed there; at_pole is set so that the caller can show
// kHousesAtPoleMessage.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "base/cp866.h"
#include "sphere/house_system.h"

namespace radix {

inline constexpr std::string_view kHouseFallbackMessage =
    "Дома по выбранной системе на этой широте не определены; взята ТОПОЦЕНТРИЧЕСКАЯ"_cp;

inline constexpr std::string_view kHousesAtPoleMessage = "На полюсе дома не определены"_cp;

struct HouseCusps {
  std::array<double, 13> cusp{};  // cusp[1..12], degrees, not reduced (cusp[0] unused)
  HouseSystem system_used = kTopocentric;  // the system asked for, or kTopocentric after a fallback
  bool fell_back = false;  // Placidus/Koch undefined at this latitude: Topocentric used instead
  bool at_pole = false;    // latitude +-90: no cusps (cusp[] all 0, meaningless)
};

// One house system: its number, its names (the setup screen's, CP866; the
// batch tool's, English) and how its cusps are found. The cusp function
// fills cusp[1..12] and returns false where the system has no cusps at this
// latitude.
struct HouseSphere;
struct HouseSystemRecord {
  HouseSystem id;
  std::string_view russian_name;
  std::string_view english_name;
  bool (*cusps)(const HouseSphere& sphere, HouseCusps& out);
};

// Every system, in HouseSystem order.
std::span<const HouseSystemRecord, kHouseSystemCount> HouseSystems();
const HouseSystemRecord& HouseSystemRecordOf(HouseSystem system);
// The system of number 0..5; none for another number.
std::optional<HouseSystem> HouseSystemOfNumber(int number);

// The quantities every house system starts from, in degrees.
struct HouseFrame {
  double sidereal_time;    // Greenwich sidereal time theta, not reduced
  double mean_obliquity;   // epsilon_0
  double nutation_obliquity_seconds;  // delta epsilon, seconds of arc
  double obliquity;        // true obliquity epsilon
  double ramc;             // right ascension of the meridian R = theta + lambda, not reduced
};

// The sidereal time, obliquity and meridian for Moment t, geographic
// longitude (degrees east) and the Greenwich hour of the same instant.
HouseFrame ComputeHouseFrame(double t, double geo_longitude, double time_of_day);

// The twelve cusps for Moment t, the place (degrees, east and north
// positive) and the Greenwich hour time_of_day of the same instant.
HouseCusps ComputeHouses(double t, double geo_longitude, double geo_latitude, double time_of_day,
                         HouseSystem system, HouseLatitude latitude = HouseLatitude::kGeocentric);

// The twelve cusps from the right ascension of the meridian R and the
// obliquity given directly (degrees); geo_latitude is geographic, and the
// systems take its geocentric latitude unless told to take it as it is.
HouseCusps HousesFromMeridian(double ramc, double obliquity, double geo_latitude, HouseSystem system,
                              HouseLatitude latitude = HouseLatitude::kGeocentric);

// The reference programs' convention beyond the polar circles, where the
// formulas may give the opposite point: the Midheaven is the culminating
// point of the ecliptic, the one of the meridian's two that stands above
// the horizon, and in the Equal system, reckoned from the Ascendant, the
// Ascendant is the intersection of the ecliptic with the eastern half of
// the horizon. Where the cusps have the other point, all twelve turn by 180
// degrees. Returns whether they turned. Between the polar circles both
// points are always the formulas' own: nothing changes there.
bool TurnToTheCulminatingPoint(HouseCusps& cusps, double ramc, double obliquity, double geo_latitude,
                               HouseLatitude latitude);

// The Midheaven of a meridian: the ecliptic point of right ascension R,
// degrees in (-180, 180].
double MidheavenOf(double ramc, double obliquity);

}  // namespace radix
