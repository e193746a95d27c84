// The event search against brute force on the same theory: every moment it
// finds lies within a second of the sign change a one-second scan sees, and
// a scan of the whole span at a step far below any event's spacing finds no
// event the search left out.
#include "events/event_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <span>

#include "aspects/aspect_catalogue.h"
#include "chart/catalogue.h"
#include "ephemeris/chart_driver.h"
#include "ephemeris/tables.h"
#include "events/motion.h"
#include "sphere/calendar.h"
#include "ephemeris/shipped_tables.h"

namespace radix {
namespace {

constexpr double kSecond = kOneDay / 86400.0;

const EphemerisTables& Tables() { return ShippedTables(); }

double Wrap(double d) { return d - 360.0 * std::floor((d + 180.0) / 360.0); }

// The natal chart of a record at a place, standard set 1.
Chart Natal(double moment, double latitude, double longitude, const ChartOptions& options = {}) {
  return ComputeChart(ChartInput::AtMoment(moment, latitude, longitude, StandardObjectSet(1)), options, Tables());
}

EventRequest RequestFor(const Chart& natal, double from, double to, EventGroups groups) {
  EventRequest r;
  r.from = from;
  r.to = to;
  r.groups = groups;
  r.bodies.fill(kMarkOff);
  for (int k = Index(kSun); k <= Index(kPluto); ++k) r.bodies[ObjectAt(k)] = kMarkCounted;
  r.natal = natal.positions;
  r.natal_moment = natal.input.moment();
  return r;
}

// The value whose sign change an event is: the distance from the level it
// crossed, read from the source itself.
double EventFunction(const Event& e, const EventRequest& r, const PositionSource& source, double t) {
  const double body = source.LongitudeAt(t, e.body);
  switch (e.kind) {
    case EventKind::kAspectExact:
    case EventKind::kOrbEntered:
    case EventKind::kOrbLeft: {
      const AspectRow& row = AspectCatalogueRow(e.aspect);
      const double natal = r.natal[e.other].degrees();
      // The side the body stands on at the event.
      const double at = source.LongitudeAt(e.moment, e.body);
      const double plus = Wrap(at - natal - row.angle), minus = Wrap(at - natal + row.angle);
      const double side = std::fabs(std::fabs(plus) - (e.kind == EventKind::kAspectExact ? 0 : row.orb)) <
                                  std::fabs(std::fabs(minus) - (e.kind == EventKind::kAspectExact ? 0 : row.orb))
                              ? row.angle
                              : -row.angle;
      const double d = Wrap(body - natal - side);
      return e.kind == EventKind::kAspectExact ? d : std::fabs(d) - row.orb;
    }
    case EventKind::kSignIngress: return Wrap(body - 30.0 * std::round(source.LongitudeAt(e.moment, e.body) / 30.0));
    case EventKind::kHouseIngress: {
      const int k = e.motion >= 0 ? e.number : e.number % 12 + 1;
      return Wrap(body - (r.natal.cusp(k).degrees() - r.cusp_orb));
    }
    case EventKind::kStationRetrograde:
    case EventKind::kStationDirect: return DailyMotion(source, t, e.body);
    case EventKind::kSolarReturn:
    case EventKind::kLunarReturn: return Wrap(body - r.natal[e.body].degrees());
    case EventKind::kMoonPhase: return Wrap(body - source.LongitudeAt(t, kSun) - 90.0 * e.number);
    default: return NAN;
  }
}

// The one-second scan: the function changes sign between the whole seconds
// on either side of the event, and nowhere else within half a minute.
void ExpectRightToASecond(const Event& e, const EventRequest& r, const PositionSource& source) {
  int changes = 0;
  bool next_to_event = false;
  double previous = EventFunction(e, r, source, e.moment - 30 * kSecond);
  for (int s = -29; s <= 30; ++s) {
    const double t = e.moment + s * kSecond;
    const double value = EventFunction(e, r, source, t);
    if ((previous < 0) != (value < 0)) {
      ++changes;
      next_to_event = next_to_event || s == 0 || s == 1;
    }
    previous = value;
  }
  EXPECT_EQ(changes, 1) << "kind " << static_cast<int>(e.kind) << " body " << Index(e.body);
  EXPECT_TRUE(next_to_event) << "kind " << static_cast<int>(e.kind) << " body " << Index(e.body) << " at "
                             << e.moment;
}

struct SpanCase {
  const char* why;
  double natal_moment;
  double latitude;
  double from;  // moment
  double days;
  bool pluto_from_file;
};

class EventSpans : public ::testing::TestWithParam<SpanCase> {};

// Every event of the span, transits, stations, ingresses, returns, phases
// and progressions alike, to a second of the theory.
TEST_P(EventSpans, EveryMomentIsRightToASecond) {
  const SpanCase& c = GetParam();
  ChartOptions options;
  options.pluto_from_file = c.pluto_from_file;
  const TheorySource source(options, Tables());
  const Chart natal = Natal(c.natal_moment, c.latitude, 37.6, options);
  EventRequest r = RequestFor(natal, c.from, c.from + c.days * kOneDay,
                              {EventGroup::kTransits, EventGroup::kStations, EventGroup::kIngresses,
                               EventGroup::kReturns, EventGroup::kPhases});
  r.bodies[kMoon] = kMarkOff;  // the Moon's many events are in their own case
  EventNotes notes;
  const std::vector<Event> events = FindEvents(r, source, &notes);
  ASSERT_FALSE(events.empty());
  for (std::size_t k = 1; k < events.size(); ++k) EXPECT_LE(events[k - 1].moment, events[k].moment);
  // A sample of them (every one where there are few) against the scan.
  const std::size_t stride = std::max<std::size_t>(1, events.size() / 150);
  for (std::size_t k = 0; k < events.size(); k += stride) ExpectRightToASecond(events[k], r, source);
  for (const Event& e : events) {
    if (e.kind == EventKind::kStationRetrograde || e.kind == EventKind::kStationDirect ||
        e.kind == EventKind::kSolarReturn || e.kind == EventKind::kLunarReturn)
      ExpectRightToASecond(e, r, source);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventSpans,
    ::testing::Values(
        // Mercury and Venus turn, the outer planets loop.
        SpanCase{"a year of our time", MomentFromDate(1963, 4, 2, 1.5), 55.75, MomentFromDate(2027, 1, 1, 0), 365,
                 false},
        // Pluto from its monthly table.
        SpanCase{"Pluto from the table", MomentFromDate(1950, 6, 1, 12), 40.0, MomentFromDate(1985, 1, 1, 0), 365,
                 true},
        // Far from the centuries the theory was made for.
        SpanCase{"the Middle Ages", MomentFromDate(1200, 3, 3, 3), 48.0, MomentFromDate(1230, 5, 1, 0), 200,
                 false},
        // At a pole there are no houses: everything else is still found.
        SpanCase{"the North Pole", MomentFromDate(1990, 1, 1, 0), 90.0, MomentFromDate(1991, 1, 1, 0), 120, false}));

// A scan of a year at an hour's step against the search's count of each
// event: nothing missed, nothing doubled. The levels come from the same
// natal points and aspects.
TEST(EventSearch, MissesNoCrossingOfAYear) {
  const TheorySource source({}, Tables());
  const Chart natal = Natal(MomentFromDate(1963, 4, 2, 1.5), 55.75, 37.6);
  const double from = MomentFromDate(2026, 1, 1, 0);
  EventRequest r = RequestFor(natal, from, from + 365 * kOneDay, {EventGroup::kTransits, EventGroup::kIngresses});
  const std::vector<Event> events = FindEvents(r, source);
  for (ObjectId body : {kSun, kMercury, kMars, kJupiter, kPluto}) {
    SCOPED_TRACE(Index(body));
    int found_exact = 0, found_edges = 0, found_ingresses = 0;
    for (const Event& e : events) {
      if (e.body != body) continue;
      found_exact += e.kind == EventKind::kAspectExact;
      found_edges += e.kind == EventKind::kOrbEntered || e.kind == EventKind::kOrbLeft;
      found_ingresses += e.kind == EventKind::kSignIngress;
    }
    int exact = 0, edges = 0, ingresses = 0;
    double last = source.LongitudeAt(from, body);
    for (int hour = 1; hour <= 365 * 24; ++hour) {
      const double now = source.LongitudeAt(from + hour * kOneDay / 24, body);
      const auto crosses = [&](double level) {
        const double a = Wrap(last - level), b = Wrap(now - level);
        return (a < 0) != (b < 0) && std::fabs(a - b) < 180;
      };
      for (int s = 0; s < 12; ++s) ingresses += crosses(30.0 * s);
      for (ObjectId n : kAllObjects) {
        const ObjectMark mark = r.natal.marks[n];
        if (mark == kMarkOff || !r.natal[n].computed()) continue;
        const bool cusp = n == kDescendant || n == kNadir || (n >= kCusp2 && n <= kCusp12);
        for (AspectNumber a = 1; a <= 5; ++a) {
          if (mark == kMarkConjunctionsOnly && a != 1) continue;
          if (cusp && a != 1 && a != 5) continue;  // conjunction and opposition
          const AspectRow& row = AspectCatalogueRow(a);
          const int sides = (row.angle == 0 || row.angle == 180) ? 1 : 2;
          for (int side = 0; side < sides; ++side) {
            const double exact_at = r.natal[n].degrees() + (side == 0 ? row.angle : -row.angle);
            exact += crosses(exact_at);
            edges += crosses(exact_at + row.orb) + crosses(exact_at - row.orb);
          }
        }
      }
      last = now;
    }
    EXPECT_EQ(found_exact, exact);
    EXPECT_EQ(found_edges, edges);
    EXPECT_EQ(found_ingresses, ingresses);
  }
}

// The body's place in a year around a station, read daily from the theory.
struct Loop {
  double retrograde;  // the two stations
  double direct;
};
Loop LoopOf(const PositionSource& source, ObjectId body, double from) {
  Loop loop{0, 0};
  double previous = DailyMotion(source, from, body);
  for (int day = 1; day < 800 && loop.direct == 0; ++day) {
    const double t = from + day * kOneDay;
    const double v = DailyMotion(source, t, body);
    if (previous > 0 && v <= 0 && loop.retrograde == 0) loop.retrograde = t;
    if (previous < 0 && v >= 0 && loop.retrograde != 0) loop.direct = t;
    previous = v;
  }
  return loop;
}

// A natal point in the middle of a retrograde arc is passed three times:
// three exact conjunctions. One a degree beyond the station sees its orb
// entered before the station and the station inside it; its orb events
// alternate, entered and left, with the exact moments between.
TEST(EventSearch, ARetrogradeLoopPerfectsThreeTimes) {
  const TheorySource source({}, Tables());
  for (ObjectId body : {kMercury, kMars, kJupiter, kSaturn}) {
    SCOPED_TRACE(Index(body));
    const double from = MomentFromDate(2026, 1, 1, 0);
    const Loop loop = LoopOf(source, body, from);
    ASSERT_GT(loop.direct, loop.retrograde);
    Chart natal = Natal(MomentFromDate(1963, 4, 2, 1.5), 55.75, 37.6);
    const double middle = source.LongitudeAt(0.5 * (loop.retrograde + loop.direct), body);
    const double beyond = source.LongitudeAt(loop.retrograde, body) + 1.0;
    natal.positions[kVenus] = Longitude::Of(middle);
    natal.positions[kMars] = Longitude::Of(beyond - 360.0 * std::floor(beyond / 360.0));
    const double span = loop.direct - loop.retrograde;
    EventRequest r = RequestFor(natal, loop.retrograde - span, loop.direct + span,
                                {EventGroup::kTransits, EventGroup::kStations});
    r.bodies.fill(kMarkOff);
    r.bodies[body] = kMarkCounted;
    r.aspects = {1};
    int hits = 0, stations = 0, inside = 0;
    bool in_orb = false;
    for (const Event& e : FindEvents(r, source)) {
      if (e.kind == EventKind::kAspectExact && e.other == kVenus) {
        ++hits;
        ExpectRightToASecond(e, r, source);
      }
      if (e.kind == EventKind::kStationRetrograde || e.kind == EventKind::kStationDirect) {
        ++stations;
        ExpectRightToASecond(e, r, source);
        if (in_orb) ++inside;
      }
      if (e.other != kMars) continue;
      if (e.kind == EventKind::kOrbEntered) {
        EXPECT_FALSE(in_orb);
        in_orb = true;
      } else if (e.kind == EventKind::kOrbLeft) {
        EXPECT_TRUE(in_orb);
        in_orb = false;
      } else if (e.kind == EventKind::kAspectExact) {
        EXPECT_TRUE(in_orb);
      }
    }
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(stations, 2);
    EXPECT_GE(inside, 1);  // the retrograde station, a degree short of the point
  }
}

// An event a second inside either end of the span is found; the span is
// half open, so one at its end belongs to the next span.
TEST(EventSearch, FindsAnEventAtTheSpansEdge) {
  const TheorySource source({}, Tables());
  const Chart natal = Natal(MomentFromDate(1963, 4, 2, 1.5), 55.75, 37.6);
  const double from = MomentFromDate(2026, 3, 1, 0);
  EventRequest r = RequestFor(natal, from, from + 30 * kOneDay, {EventGroup::kTransits});
  const std::vector<Event> all = FindEvents(r, source);
  ASSERT_FALSE(all.empty());
  const Event e = all[all.size() / 2];
  for (double start : {e.moment - kSecond, e.moment}) {
    EventRequest edge = r;
    edge.from = start;
    edge.to = start + 2 * kOneDay;
    const std::vector<Event> found = FindEvents(edge, source);
    EXPECT_TRUE(std::find_if(found.begin(), found.end(), [&](const Event& f) {
                  return f.kind == e.kind && f.body == e.body && f.other == e.other && f.aspect == e.aspect &&
                         std::fabs(f.moment - e.moment) < kSecond;
                }) != found.end())
        << (start - e.moment) / kSecond << " kind " << static_cast<int>(e.kind) << " body " << Index(e.body);
  }
  EventRequest before = r;
  before.to = e.moment + kSecond;
  before.from = before.to - 2 * kOneDay;
  const std::vector<Event> ending = FindEvents(before, source);
  EXPECT_TRUE(std::any_of(ending.begin(), ending.end(), [&](const Event& f) {
    return f.kind == e.kind && f.body == e.body && f.other == e.other && std::fabs(f.moment - e.moment) < kSecond;
  }));
  before.to = e.moment;
  for (const Event& f : FindEvents(before, source)) EXPECT_LT(f.moment, e.moment);
}

TEST(EventSearch, AtAPoleTheHouseIngressesAreLeftOutWithANote) {
  const TheorySource source({}, Tables());
  for (double latitude : {90.0, -90.0}) {
    const Chart natal = Natal(MomentFromDate(1990, 1, 1, 0), latitude, 0.0);
    EventRequest r = RequestFor(natal, MomentFromDate(1991, 1, 1, 0), MomentFromDate(1991, 3, 1, 0),
                                {EventGroup::kIngresses});
    EventNotes notes;
    const std::vector<Event> events = FindEvents(r, source, &notes);
    EXPECT_TRUE(notes.no_houses);
    EXPECT_FALSE(events.empty());
    for (const Event& e : events) EXPECT_EQ(e.kind, EventKind::kSignIngress);
  }
  const Chart moscow = Natal(MomentFromDate(1990, 1, 1, 0), 55.75, 37.6);
  EventNotes notes;
  EventRequest r = RequestFor(moscow, MomentFromDate(1991, 1, 1, 0), MomentFromDate(1991, 3, 1, 0),
                              {EventGroup::kIngresses});
  const std::vector<Event> events = FindEvents(r, source, &notes);
  EXPECT_FALSE(notes.no_houses);
  EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                          [](const Event& e) { return e.kind == EventKind::kHouseIngress; }));
}

// The solar return: the Sun back on its natal longitude to 0.01".
TEST(EventSearch, TheSolarReturnPutsTheSunOnItsNatalPlace) {
  const TheorySource source({}, Tables());
  for (double natal_moment : {MomentFromDate(1963, 4, 2, 1.5), MomentFromDate(1887, 9, 12, 8.25),
                              MomentFromDate(2000, 2, 29, 23.9)}) {
    const double sun = source.LongitudeAt(natal_moment, kSun);
    for (int years : {1, 30, 64}) {
      const double from = natal_moment + (years - 0.5) * 365.25 * kOneDay;
      const std::optional<double> back = FindReturn(source, kSun, sun, from, from + 366 * kOneDay);
      ASSERT_TRUE(back.has_value());
      EXPECT_LT(std::fabs(Wrap(source.LongitudeAt(*back, kSun) - sun)) * 3600, 0.01);
      const std::optional<double> lunar = FindReturn(source, kMoon, source.LongitudeAt(natal_moment, kMoon), from,
                                                     from + 28 * kOneDay);
      ASSERT_TRUE(lunar.has_value());
      EXPECT_LT(std::fabs(Wrap(source.LongitudeAt(*lunar, kMoon) - source.LongitudeAt(natal_moment, kMoon))) * 3600,
                0.1);
    }
  }
}

// The Moon: its transits, ingresses and phases of two months to a second.
TEST(EventSearch, TheMoonsEventsAreRightToASecond) {
  const TheorySource source({}, Tables());
  const Chart natal = Natal(MomentFromDate(1963, 4, 2, 1.5), 55.75, 37.6);
  EventRequest r = RequestFor(natal, MomentFromDate(2027, 2, 1, 0), MomentFromDate(2027, 4, 1, 0),
                              {EventGroup::kTransits, EventGroup::kIngresses, EventGroup::kPhases});
  r.bodies.fill(kMarkOff);
  r.bodies[kMoon] = kMarkCounted;
  const std::vector<Event> events = FindEvents(r, source);
  int phases = 0;
  for (std::size_t k = 0; k < events.size(); k += 7) ExpectRightToASecond(events[k], r, source);
  for (const Event& e : events) {
    if (e.kind != EventKind::kMoonPhase) continue;
    ++phases;
    ExpectRightToASecond(e, r, source);
  }
  EXPECT_GE(phases, 7);
  EXPECT_LE(phases, 9);
}

// Progressions under the table's rule: a progressed body's exact aspect is
// where its longitude at the progressed moment meets the aspect.
TEST(EventSearch, ProgressedAspectsAreExactAtTheProgressedMoment) {
  const TheorySource source({}, Tables());
  const Chart natal = Natal(MomentFromDate(1963, 4, 2, 1.5), 55.75, 37.6);
  const ProgressedSource progressed(source, natal.input.moment());
  EventRequest r = RequestFor(natal, MomentFromDate(1970, 1, 1, 0), MomentFromDate(2040, 1, 1, 0),
                              {EventGroup::kProgressions});
  const std::vector<Event> events = FindEvents(r, source);
  ASSERT_GT(events.size(), 10u);
  for (const Event& e : events) {
    EXPECT_EQ(e.kind, EventKind::kProgressedExact);
    const AspectRow& row = AspectCatalogueRow(e.aspect);
    const double l = progressed.LongitudeAt(e.moment, e.body);
    const double d = std::fabs(Wrap(l - r.natal[e.other].degrees()));
    // A progressed day is a year: the Sun moves 1e-5 degree in a second.
    EXPECT_LT(std::fabs(d - row.angle), 1e-6) << Index(e.body) << " " << Index(e.other);
    // Beyond the table's full objects only the conjunction.
    if (Index(e.other) > Index(kAscendant) && e.other != kZenith && e.other != kAscendingNode) {
      EXPECT_EQ(e.aspect, 1);
    }
  }
}

}  // namespace
}  // namespace radix
