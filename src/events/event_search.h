// The events of a time span, all from one search: transits to the natal
// chart (each aspect's exact moment and the moments its orb is entered and
// left), aspects between transiting bodies, stations, ingresses into signs
// and the natal houses, the Moon's phases, progressed-to-natal aspects
// under the progression table's rule and the solar and lunar returns.
//
// How: every body is sampled at a step well below what it needs to cross an
// orb twice (half a day for the Moon, a day for the others, a month of life
// for the progressed bodies), its longitude unwrapped into a continuous
// curve; the curve's turning points (stations, or the greatest elongations
// of a pair) are bracketed by the sign changes of its steps and found on
// the source's own motion; between them the curve is monotone, so each
// level (target + 360 k) it passes is crossed exactly once there, bracketed
// by the samples and found by Brent's method on the six-point interpolation
// of the samples; the exact moments (aspects, ingresses, phases, returns)
// are then polished by a Newton step on the source's own positions. So a
// retrograde loop that perfects an aspect three times gives three exact
// moments, and nothing is missed where an orb is entered.
//
// The span is searched in windows of a few weeks, so memory stays the same
// whatever the span's length; events go to the sink in time order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "aspects/aspect_set.h"
#include "chart/object_id.h"
#include "chart/positions.h"
#include "events/position_source.h"

namespace radix {

enum class EventKind : std::uint8_t {
  kAspectExact,        // a transiting body's aspect to a natal point is exact
  kOrbEntered,         // ... comes within the aspect's orb
  kOrbLeft,            // ... leaves it
  kMutualExact,        // two transiting bodies' aspect is exact
  kMutualOrbEntered,
  kMutualOrbLeft,
  kStationRetrograde,  // the body turns back
  kStationDirect,      // the body turns forward again
  kSignIngress,        // the body enters the sign `number`
  kHouseIngress,       // the body enters the natal house `number`
  kMoonPhase,          // `number` 0 new Moon, 1 first quarter, 2 full Moon, 3 last quarter
  kProgressedExact,    // a progressed body's aspect to a natal point is exact
  kSolarReturn,        // the Sun comes back to its natal longitude
  kLunarReturn,        // the Moon comes back to its natal longitude
};

// Which groups of events a search looks for.
enum class EventGroup : std::uint8_t { kTransits, kMutual, kStations, kIngresses, kPhases, kProgressions, kReturns };
inline constexpr int kEventGroupCount = 7;
struct EventGroups {
  std::uint32_t bits = 0;
  constexpr EventGroups() = default;
  constexpr EventGroups(std::initializer_list<EventGroup> groups) {
    for (EventGroup g : groups) Add(g);
  }
  constexpr void Add(EventGroup g) { bits |= 1u << static_cast<int>(g); }
  constexpr bool Contains(EventGroup g) const { return (bits >> static_cast<int>(g)) & 1u; }
  constexpr bool operator==(const EventGroups&) const = default;
};
EventGroup GroupOf(EventKind kind);

struct Event {
  double moment = 0.0;  // Julian centuries from JD 2415020.0, Greenwich
  EventKind kind = EventKind::kAspectExact;
  ObjectId body = kSun;            // the transiting (or progressed) body
  ObjectId other = kSun;           // the natal point, or the second body of a mutual aspect
  AspectNumber aspect = 0;         // the aspect of the catalogue; 0 for the other kinds
  int number = 0;                  // sign, house or phase entered (see EventKind)
  double longitude = 0.0;          // the body's longitude at the moment, degrees
  double motion = 0.0;             // its daily motion then, degrees a day
  bool operator==(const Event&) const = default;
};

struct EventRequest {
  double from = 0.0;  // moments: the span [from, to)
  double to = 0.0;
  EventGroups groups{EventGroup::kTransits, EventGroup::kStations, EventGroup::kIngresses};
  ObjectMarks bodies{};          // the transiting bodies (objects that do not move are passed over)
  AspectSet aspects{1, 2, 3, 4, 5};
  // The natal chart: its positions and marks choose the natal points
  // (every computed object whose mark is not 0, as in the transit graph;
  // the cusps but the Ascendant and the Zenith take only the conjunction
  // and the opposition, an object marked kMarkConjunctionsOnly only the
  // conjunction), its cusps the houses, its moment the progressions.
  ChartPositions natal;
  double natal_moment = 0.0;
  double cusp_orb = 5.0;         // a body less than this before a cusp counts in its house
};

// What a search could not do.
struct EventNotes {
  bool no_houses = false;  // the natal chart has no houses (a pole): no house ingresses
};

// Runs the search over the request's span; each event goes to `sink` in
// time order (events of the same moment in the order of the kinds above).
// `source` gives the transiting positions; progressions read it at the
// progressed moment.
EventNotes FindEvents(const EventRequest& request, const PositionSource& source,
                      const std::function<void(const Event&)>& sink);

// The same, collected.
std::vector<Event> FindEvents(const EventRequest& request, const PositionSource& source, EventNotes* notes = nullptr);

// The moment in [from, to) at which `body` reaches `longitude` first, found
// as the search finds a return; nullopt when it does not within the span.
std::optional<double> FindReturn(const PositionSource& source, ObjectId body, double longitude, double from,
                                 double to);

// The six-point interpolation and its bracketing, open for tests.
namespace event_search_detail {
// Brent's method on f over [a, b] where f(a) and f(b) differ in sign (or
// one is 0), to `tolerance`.
double Brent(const std::function<double(double)>& f, double a, double b, double fa, double fb, double tolerance);
}  // namespace event_search_detail

}  // namespace radix
