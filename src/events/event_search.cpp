#include "events/event_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "aspects/aspect_catalogue.h"
#include "events/motion.h"
#include "sphere/calendar.h"

namespace radix {

namespace event_search_detail {

// Brent's method (inverse quadratic interpolation, secant and bisection
// steps), after Brent, Algorithms for Minimization without Derivatives,
// ch. 4.
double Brent(const std::function<double(double)>& f, double a, double b, double fa, double fb, double tolerance) {
  if (fa == 0) return a;
  if (fb == 0) return b;
  double c = a, fc = fa, d = b - a, e = d;
  for (int pass = 0; pass < 100; ++pass) {
    if ((fb > 0) == (fc > 0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double tol = 2e-16 * std::fabs(b) + 0.5 * tolerance;
    const double m = 0.5 * (c - b);
    if (std::fabs(m) <= tol || fb == 0) return b;
    if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
      double p, q;
      const double s = fb / fa;
      if (a == c) {
        p = 2 * m * s;
        q = 1 - s;
      } else {
        const double qa = fa / fc, r = fb / fc;
        p = s * (2 * m * qa * (qa - r) - (b - a) * (r - 1));
        q = (qa - 1) * (r - 1) * (s - 1);
      }
      if (p > 0) q = -q; else p = -p;
      if (2 * p < std::min(3 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = e = m;
      }
    } else {
      d = e = m;
    }
    a = b;
    fa = fb;
    b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
    fb = f(b);
  }
  return b;
}

}  // namespace event_search_detail

using event_search_detail::Brent;

namespace {

constexpr double kWindowDays = 128.0;
constexpr int kMargin = 3;                   // samples beyond each end of a window
constexpr double kTimeTolerance = 1e-9;      // centuries on the interpolation: 3 ms
constexpr double kStationBracketDays = 0.01;

double Wrap180(double d) { return d - 360.0 * std::floor((d + 180.0) / 360.0); }
double Reduce(double d) { return d - 360.0 * std::floor(d / 360.0); }

// A grid of samples: t_i = origin + i h for the window's i0 <= i <= i1.
struct Grid {
  const PositionSource* source = nullptr;
  double step = 0.0;  // centuries
  std::vector<ObjectId> objects;
};

// The interpolating polynomial of one interval: a0 + (u + 2)(a1 + (u + 1)
// (a2 + u (a3 + (u - 1)(a4 + (u - 2) a5)))), u = (t - origin) / h.
struct LocalCurve {
  double a[6];
  double origin;
  double h;
  double Value(double t) const {
    const double u = (t - origin) / h;
    return a[0] + (u + 2) * (a[1] + (u + 1) * (a[2] + u * (a[3] + (u - 1) * (a[4] + (u - 2) * a[5]))));
  }
  // Degrees a century: the derivative of the nested form, term by term.
  double Slope(double t) const {
    const double u = (t - origin) / h;
    static constexpr double kNodes[] = {-2, -1, 0, 1, 2};
    double p = a[5], d = 0;
    for (int k = 4; k >= 0; --k) {
      d = d * (u - kNodes[k]) + p;
      p = p * (u - kNodes[k]) + a[k];
    }
    return d / h;
  }
  LocalCurve Minus(const LocalCurve& other) const {
    LocalCurve out = *this;
    for (int k = 0; k < 6; ++k) out.a[k] -= other.a[k];
    return out;
  }
};

// One object's unwrapped longitudes on a grid in one window.
struct Track {
  double t0 = 0.0;  // time of values[0]
  double h = 0.0;
  std::vector<double> values;
  bool complete = false;  // no sample missing

  // The six-point interpolation on the samples around t (the two on each
  // side and one more beyond), in Newton's form on the nodes -2..3 of the
  // interval holding t.
  LocalCurve LocalAt(double t) const {
    const double x = (t - t0) / h;
    int i = static_cast<int>(std::floor(x));
    i = std::clamp(i, 2, static_cast<int>(values.size()) - 4);
    LocalCurve local;
    local.origin = t0 + i * h;
    local.h = h;
    double d[6];
    for (int k = 0; k < 6; ++k) d[k] = values[static_cast<std::size_t>(i - 2 + k)];
    static constexpr double kInverseFactorial[] = {1.0, 1.0, 0.5, 1.0 / 6, 1.0 / 24, 1.0 / 120};
    for (int order = 0; order < 6; ++order) {
      local.a[order] = d[0] * kInverseFactorial[order];
      for (int k = 0; k + order < 5; ++k) d[k] = d[k + 1] - d[k];
    }
    return local;
  }
  double At(double t) const { return LocalAt(t).Value(t); }
  // Degrees a century.
  double Slope(double t) const { return LocalAt(t).Slope(t); }
  double Time(std::size_t i) const { return t0 + static_cast<double>(i) * h; }
};

// A curve the search solves on: one track, or the difference of two on the
// same grid; and how to read its value from the source again.
struct Curve {
  const Track* a = nullptr;
  const Track* b = nullptr;  // subtracted; none for a single body
  const PositionSource* source = nullptr;
  ObjectId object_a = kSun;
  ObjectId object_b = kSun;

  LocalCurve LocalAt(double t) const { return b ? a->LocalAt(t).Minus(b->LocalAt(t)) : a->LocalAt(t); }
  double At(double t) const { return LocalAt(t).Value(t); }
  double Slope(double t) const { return LocalAt(t).Slope(t); }
  double Sample(std::size_t i) const { return b ? a->values[i] - b->values[i] : a->values[i]; }
  std::size_t size() const { return a->values.size(); }
  double Time(std::size_t i) const { return a->Time(i); }
  // The source's own value near `near`, the curve's value at t.
  double SourceAt(double t, double near) const {
    double la = 0, lb = 0;
    if (b) {
      const std::array<ObjectId, 2> objects{object_a, object_b};
      std::array<double, 2> out{};
      source->LongitudesAt(t, objects, out);
      la = out[0];
      lb = out[1];
    } else {
      la = source->LongitudeAt(t, object_a);
    }
    const double value = la - lb;
    return near + Wrap180(value - near);
  }
};

// A crossing of a level: when, and whether the curve rose through it.
struct Crossing {
  double t;
  bool rising;
  int level;         // index into the level list
  LocalCurve local;  // the curve's interpolation there
};

// The breakpoints of a curve within its window: the sample times with the
// turning points between them; between two neighbours the curve is
// monotone. Turning points are found where the steps change sign, refined
// on the interpolation's slope.
struct Piece {
  double ta, tb, va, vb;
};

std::vector<double> TurningPoints(const Curve& curve) {
  std::vector<double> out;
  const std::size_t n = curve.size();
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double d0 = curve.Sample(i) - curve.Sample(i - 1);
    const double d1 = curve.Sample(i + 1) - curve.Sample(i);
    if (!((d0 > 0 && d1 <= 0) || (d0 < 0 && d1 >= 0))) continue;
    // The slope changes sign somewhere in [t_{i-1}, t_{i+1}] (a little
    // wider where the ends agree).
    double a = curve.Time(i - 1), b = curve.Time(i + 1);
    double sa = curve.Slope(a), sb = curve.Slope(b);
    if ((sa > 0) == (sb > 0) && i >= 2 && i + 2 < n) {
      a = curve.Time(i - 2);
      b = curve.Time(i + 2);
      sa = curve.Slope(a);
      sb = curve.Slope(b);
    }
    double t = curve.Time(i);
    if ((sa > 0) != (sb > 0)) {
      t = Brent([&curve](double x) { return curve.Slope(x); }, a, b, sa, sb, kTimeTolerance);
    }
    if (out.empty() || t > out.back()) out.push_back(t);
  }
  return out;
}

std::vector<Piece> PiecesOf(const Curve& curve, const std::vector<double>& turns) {
  std::vector<Piece> pieces;
  std::size_t k = 0;
  for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
    double ta = curve.Time(i);
    double va = curve.Sample(i);
    const double tb = curve.Time(i + 1);
    const double vb = curve.Sample(i + 1);
    while (k < turns.size() && turns[k] < ta) ++k;
    while (k < turns.size() && turns[k] < tb) {
      const double vt = curve.At(turns[k]);
      pieces.push_back({ta, turns[k], va, vt});
      ta = turns[k];
      va = vt;
      ++k;
    }
    pieces.push_back({ta, tb, va, vb});
  }
  return pieces;
}

// The levels reduced into [0, 360) and sorted, with their indices.
using SortedLevels = std::vector<std::pair<double, int>>;
SortedLevels SortLevels(const std::vector<double>& levels) {
  SortedLevels sorted;
  sorted.reserve(levels.size());
  for (std::size_t k = 0; k < levels.size(); ++k) sorted.emplace_back(Reduce(levels[k]), static_cast<int>(k));
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

// Every crossing of the levels (degrees, any turn) within [from, to): a
// piece holds one crossing of each value between its ends, counted where
// the curve goes from below the value to at or above it, or back.
std::vector<Crossing> Crossings(const Curve& curve, const std::vector<Piece>& pieces, const SortedLevels& sorted,
                                double from, double to) {
  std::vector<Crossing> out;
  if (sorted.empty()) return out;
  double last_value = NAN, last_root = NAN;
  for (const Piece& p : pieces) {
    if (p.tb < from || p.ta >= to) continue;
    const double lo = std::min(p.va, p.vb), hi = std::max(p.va, p.vb);
    if (!(hi > lo)) continue;
    const bool rising = p.vb > p.va;
    // Values v = level + 360 k with lo < v <= hi (rising: va < v <= vb) or
    // lo <= v < hi (falling: vb < v <= va, crossing from >= to <).
    const double base = 360.0 * std::floor(lo / 360.0);
    for (double turn = base; turn <= hi; turn += 360.0) {
      auto first = std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(lo - turn, -1));
      for (auto it = first; it != sorted.end() && it->first + turn <= hi; ++it) {
        const double v = it->first + turn;
        const bool inside = rising ? (v > p.va && v <= p.vb) : (v <= p.va && v > p.vb);
        if (!inside) continue;
        // Levels of the same value (an object and the one opposite it, an
        // aspect's two names for one point) share their root.
        if (!out.empty() && v == last_value && out.back().t == last_root) {
          Crossing same = out.back();
          same.level = it->second;
          out.push_back(same);
          continue;
        }
        const LocalCurve local = curve.LocalAt(0.5 * (p.ta + p.tb));
        const auto g = [&local, v](double t) { return local.Value(t) - v; };
        const double t = Brent(g, p.ta, p.tb, p.va - v, p.vb - v, kTimeTolerance);
        if (t >= from && t < to) {
          out.push_back({t, rising, it->second, local});
          last_value = v;
          last_root = t;
        }
      }
    }
  }
  return out;
}

// One Newton step on the source: the crossing of `value` near t, with the
// curve's interpolation there.
double Polish(const Curve& curve, const LocalCurve& local, double t, double value) {
  const double slope = local.Slope(t);
  if (!(std::fabs(slope) > 0)) return t;
  const double residual = curve.SourceAt(t, local.Value(t)) - value;
  const double step = residual / slope;
  // A step of more than a minute means the interpolation was off: keep it.
  return std::fabs(step) < kOneDay / 1440 ? t - step : t;
}

// Which aspects a natal point takes.
enum class PointAspects { kEvery, kConjunctionAndOpposition, kConjunction };

struct NatalPoint {
  ObjectId object;
  double longitude;
  PointAspects aspects;
  bool Takes(AspectNumber n) const {
    if (aspects == PointAspects::kConjunction) return n == 1;
    if (aspects == PointAspects::kConjunctionAndOpposition) return n == 1 || n == 5;  // 0 and 180 degrees
    return true;
  }
};

bool IsCuspBesidesAscendantAndZenith(ObjectId object) {
  return object == kDescendant || object == kNadir || (object >= kCusp2 && object <= kCusp12);
}

// The natal points of a chart: its computed objects whose mark is not 0,
// as the transit graph and the progression table take them (a mark 9
// counts as well). Transits: the cusps but the Ascendant and the Zenith
// take the conjunction and the opposition only, as in the transit graph,
// and an object marked kMarkConjunctionsOnly the conjunction. The
// progression table: objects 0..23, and beyond the Sun to the Ascendant,
// the Zenith and the ascending node the conjunction only.
std::vector<NatalPoint> NatalPoints(const EventRequest& r, bool progression_rule) {
  std::vector<NatalPoint> out;
  for (ObjectId object : kAllObjects) {
    const ObjectMark mark = r.natal.marks[object];
    if (mark == kMarkOff || !r.natal[object].computed()) continue;
    PointAspects aspects = mark == kMarkConjunctionsOnly ? PointAspects::kConjunction : PointAspects::kEvery;
    if (progression_rule) {
      if (Index(object) > 23) continue;
      const bool every_aspect = Index(object) <= Index(kAscendant) || object == kZenith || object == kAscendingNode;
      if (!every_aspect) aspects = PointAspects::kConjunction;
    } else if (aspects == PointAspects::kEvery && IsCuspBesidesAscendantAndZenith(object)) {
      aspects = PointAspects::kConjunctionAndOpposition;
    }
    out.push_back({object, r.natal[object].degrees(), aspects});
  }
  return out;
}

// The aspect angles of a set, in catalogue order, without the markers.
std::vector<std::pair<AspectNumber, const AspectRow*>> AspectsOf(AspectSet set) {
  std::vector<std::pair<AspectNumber, const AspectRow*>> out;
  for (AspectNumber n = 1; n <= kAspectCount; ++n) {
    if (!set.Contains(n)) continue;
    const AspectRow& row = AspectCatalogueRow(n);
    if (row.angle > 180) continue;  // the antiscia markers
    out.emplace_back(n, &row);
  }
  return out;
}

// What a level stands for.
struct LevelMeaning {
  EventKind kind;
  ObjectId other;
  AspectNumber aspect;
  int number;
  int edge;  // 0 the exact value, +1 exact + orb, -1 exact - orb
};

struct LevelSet {
  std::vector<double> levels;
  std::vector<LevelMeaning> meanings;
  SortedLevels sorted;  // made by Done
  void Add(double level, LevelMeaning meaning) {
    levels.push_back(level);
    meanings.push_back(meaning);
  }
  LevelSet& Done() {
    sorted = SortLevels(levels);
    return *this;
  }
};

// The exact, entering and leaving levels of an aspect at `angle` from the
// target: both sides of it, once for 0 and 180.
void AddAspectLevels(LevelSet& set, double target, const AspectRow& row, AspectNumber n, ObjectId other,
                     EventKind exact_kind, bool with_orb) {
  const double sides[2] = {target + row.angle, target - row.angle};
  const int count = (row.angle == 0 || row.angle == 180) ? 1 : 2;
  for (int s = 0; s < count; ++s) {
    set.Add(sides[s], {exact_kind, other, n, 0, 0});
    if (!with_orb || !(row.orb > 0)) continue;
    set.Add(sides[s] + row.orb, {exact_kind, other, n, 0, +1});
    set.Add(sides[s] - row.orb, {exact_kind, other, n, 0, -1});
  }
}

// The kind of a crossing of an orb's edge: entering when moving toward the
// exact value.
EventKind EdgeKind(EventKind exact, int edge, bool rising) {
  const bool entered = (edge < 0) == rising;
  if (exact == EventKind::kMutualExact) return entered ? EventKind::kMutualOrbEntered : EventKind::kMutualOrbLeft;
  return entered ? EventKind::kOrbEntered : EventKind::kOrbLeft;
}

int KindOrder(EventKind kind) { return static_cast<int>(kind); }

class Search {
 public:
  Search(const EventRequest& request, const PositionSource& source)
      : r_(request), source_(source), progressed_(source, request.natal_moment) {}

  EventNotes Run(const std::function<void(const Event&)>& sink);

 private:
  void Plan();
  void Window(double core_from, double core_to, std::vector<Event>& events);
  void SampleGrid(const Grid& grid, double core_from, double core_to, std::map<ObjectId, Track>& tracks) const;
  void Emit(const Curve& curve, const Track& body_track, ObjectId body, const LevelSet& set,
            const std::vector<Piece>& pieces, double from, double to, bool polish_exact, std::vector<Event>& events);

  const EventRequest& r_;
  const PositionSource& source_;
  ProgressedSource progressed_;
  EventNotes notes_;
  std::vector<ObjectId> bodies_;
  std::vector<ObjectId> progressed_bodies_;
  // The transit grids, finest first: the Moon's, the inner bodies', the
  // slow ones'.
  std::array<Grid, 3> grids_;
  Grid progressed_grid_;
  std::vector<NatalPoint> natal_points_;
  std::vector<NatalPoint> progression_points_;
  std::vector<std::pair<AspectNumber, const AspectRow*>> aspects_;
  std::vector<double> house_bounds_;  // 12 cusp boundaries, house k opens at [k-1]
  LevelSet body_levels_;              // what each body alone is searched for
  LevelSet mutual_levels_;
  LevelSet progression_levels_;
};

// The grid a body is sampled on: half a day for the Moon, a day for the Sun
// to Mars and the Moon's points, four days for Jupiter and beyond (their
// six-point interpolation is then good to 1e-8 degree).
int HomeGrid(ObjectId object) {
  if (object == kMoon) return 0;
  if (object <= kMars || object == kBlackMoon || object == kWhiteMoon || object == kAscendingNode ||
      object == kDescendingNode)
    return 1;
  return 2;
}

void Search::Plan() {
  for (ObjectId object : kAllObjects) {
    if (r_.bodies[object] != kMarkOff && IsMovingObject(object)) bodies_.push_back(object);
  }
  const bool phases = r_.groups.Contains(EventGroup::kPhases);
  const bool mutual = r_.groups.Contains(EventGroup::kMutual);
  const bool returns = r_.groups.Contains(EventGroup::kReturns);
  grids_[0] = {&source_, 0.5 * kOneDay, {}};
  grids_[1] = {&source_, kOneDay, {}};
  grids_[2] = {&source_, 4 * kOneDay, {}};
  progressed_grid_ = {&progressed_, 30 * kOneDay, {}};
  auto add = [](Grid& g, ObjectId o) {
    if (std::find(g.objects.begin(), g.objects.end(), o) == g.objects.end()) g.objects.push_back(o);
  };
  const auto home = [this](ObjectId o) -> Grid& { return grids_[static_cast<std::size_t>(HomeGrid(o))]; };
  for (ObjectId b : bodies_) add(home(b), b);
  if (returns) {
    if (r_.natal[kSun].computed()) add(home(kSun), kSun);
    if (r_.natal[kMoon].computed()) add(home(kMoon), kMoon);
  }
  // A pair is sampled on the finer grid of its two bodies.
  if (phases) {
    add(grids_[0], kMoon);
    add(grids_[0], kSun);
  }
  if (mutual) {
    for (ObjectId a : bodies_) {
      for (ObjectId b : bodies_) {
        if (a != b) add(grids_[static_cast<std::size_t>(std::min(HomeGrid(a), HomeGrid(b)))], a);
      }
    }
  }
  if (r_.groups.Contains(EventGroup::kProgressions)) {
    for (ObjectId b : {kSun, kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune, kPluto, kAscendingNode}) {
      progressed_bodies_.push_back(b);
      add(progressed_grid_, b);
    }
    progression_points_ = NatalPoints(r_, true);
  }
  natal_points_ = NatalPoints(r_, false);
  aspects_ = AspectsOf(r_.aspects);
  if (r_.groups.Contains(EventGroup::kIngresses)) {
    if (r_.natal.houses_computed()) {
      for (int k = 1; k <= 12; ++k) house_bounds_.push_back(r_.natal.cusp(k).degrees() - r_.cusp_orb);
    } else {
      notes_.no_houses = true;
    }
  }
  // The levels, the same for every window. A level's `other` is the natal
  // point; an ingress names no other object (the body itself).
  LevelSet& set = body_levels_;
  if (r_.groups.Contains(EventGroup::kTransits)) {
    for (const NatalPoint& p : natal_points_) {
      for (const auto& [n, row] : aspects_) {
        if (!p.Takes(n)) continue;
        AddAspectLevels(set, p.longitude, *row, n, p.object, EventKind::kAspectExact, true);
      }
    }
  }
  if (r_.groups.Contains(EventGroup::kIngresses)) {
    for (int k = 0; k < 12; ++k) set.Add(30.0 * k, {EventKind::kSignIngress, kSun, 0, k + 1, 0});
    for (int k = 0; k < static_cast<int>(house_bounds_.size()); ++k)
      set.Add(house_bounds_[static_cast<std::size_t>(k)], {EventKind::kHouseIngress, kSun, 0, k + 1, 0});
  }
  set.Done();
  for (const auto& [n, row] : aspects_) AddAspectLevels(mutual_levels_, 0.0, *row, n, kSun, EventKind::kMutualExact, true);
  mutual_levels_.Done();
  for (const NatalPoint& p : progression_points_) {
    for (const auto& [n, row] : aspects_) {
      if (!p.Takes(n)) continue;
      AddAspectLevels(progression_levels_, p.longitude, *row, n, p.object, EventKind::kProgressedExact, false);
    }
  }
  progression_levels_.Done();
}

void Search::SampleGrid(const Grid& grid, double core_from, double core_to, std::map<ObjectId, Track>& tracks) const {
  tracks.clear();
  if (grid.objects.empty()) return;
  // The samples stand on a grid of whole steps from moment 0, whatever the
  // span: the same moment found in two spans is the same number.
  const long i0 = static_cast<long>(std::floor(core_from / grid.step)) - kMargin;
  const long i1 = static_cast<long>(std::ceil(core_to / grid.step)) + kMargin;
  const std::size_t n = static_cast<std::size_t>(i1 - i0 + 1);
  const std::size_t m = grid.objects.size();
  std::vector<double> raw(n * m);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i0 + static_cast<long>(i)) * grid.step;
    grid.source->LongitudesAt(t, grid.objects, std::span(raw).subspan(i * m, m));
  }
  for (std::size_t k = 0; k < m; ++k) {
    Track track;
    track.t0 = static_cast<double>(i0) * grid.step;
    track.h = grid.step;
    track.values.resize(n);
    track.complete = true;
    double last = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double l = raw[i * m + k];
      if (!std::isfinite(l)) {
        track.complete = false;
        break;
      }
      last = i == 0 ? l : last + Wrap180(l - last);
      track.values[i] = last;
    }
    if (track.complete) tracks.emplace(grid.objects[k], std::move(track));
  }
}

void Search::Emit(const Curve& curve, const Track& body_track, ObjectId body, const LevelSet& set,
                  const std::vector<Piece>& pieces, double from, double to, bool polish_exact,
                  std::vector<Event>& events) {
  // Crossings a little outside the span are polished too: the polished
  // moment decides whether the event is in it.
  const double slack = kOneDay / 1440;
  // The last crossing polished and its moment: crossings of one root (see
  // Crossings) take the same moment.
  double polished_root = NAN, polished_moment = NAN;
  const auto polish = [&](const Crossing& c, double level) {
    if (c.t == polished_root) return polished_moment;
    const double here = c.local.Value(c.t);
    polished_root = c.t;
    polished_moment = Polish(curve, c.local, c.t, here + Wrap180(level - here));
    return polished_moment;
  };
  for (const Crossing& c : Crossings(curve, pieces, set.sorted, from - slack, to + slack)) {
    const LevelMeaning& m = set.meanings[static_cast<std::size_t>(c.level)];
    Event e;
    e.body = body;
    e.other = (m.kind == EventKind::kSignIngress || m.kind == EventKind::kHouseIngress) ? body : m.other;
    e.aspect = m.aspect;
    e.number = m.number;
    e.moment = c.t;
    if (m.edge != 0) {
      e.kind = EdgeKind(m.kind, m.edge, c.rising);
      // The slow bodies' samples are days apart: their orbs' edges are
      // polished too (the faster bodies' interpolation is good to a
      // fraction of a second there).
      if (polish_exact && curve.a->h > 1.5 * kOneDay) {
        const double level = set.levels[static_cast<std::size_t>(c.level)];
        e.moment = polish(c, level);
        if (!(e.moment >= from && e.moment < to)) continue;
      }
    } else {
      e.kind = m.kind;
      if (m.kind == EventKind::kSignIngress) {
        e.number = c.rising ? m.number : (m.number == 1 ? 12 : m.number - 1);
      } else if (m.kind == EventKind::kHouseIngress) {
        e.number = c.rising ? m.number : (m.number == 1 ? 12 : m.number - 1);
      } else if ((m.kind == EventKind::kMoonPhase || m.kind == EventKind::kSolarReturn ||
                  m.kind == EventKind::kLunarReturn) &&
                 !c.rising) {
        continue;
      }
      if (polish_exact) {
        const double level = set.levels[static_cast<std::size_t>(c.level)];
        e.moment = polish(c, level);
        if (!(e.moment >= from && e.moment < to)) continue;
      }
    }
    if (!(e.moment >= from && e.moment < to)) continue;
    const LocalCurve body = curve.b ? body_track.LocalAt(e.moment) : c.local;
    e.longitude = Reduce(body.Value(e.moment));
    e.motion = body.Slope(e.moment) * kOneDay;
    events.push_back(e);
  }
}

void Search::Window(double core_from, double core_to, std::vector<Event>& events) {
  const double from = std::max(core_from, r_.from);
  const double to = std::min(core_to, r_.to);
  std::array<std::map<ObjectId, Track>, 3> tracks;
  std::map<ObjectId, Track> prog;
  for (std::size_t g = 0; g < grids_.size(); ++g) SampleGrid(grids_[g], core_from, core_to, tracks[g]);
  SampleGrid(progressed_grid_, core_from, core_to, prog);
  const auto track_on = [&](ObjectId o, int grid) -> const Track* {
    auto& on = tracks[static_cast<std::size_t>(grid)];
    auto it = on.find(o);
    return it == on.end() ? nullptr : &it->second;
  };
  const auto track_of = [&](ObjectId o) { return track_on(o, HomeGrid(o)); };

  // Each body alone: transits to the natal points, stations, ingresses,
  // returns.
  for (ObjectId body : bodies_) {
    const Track* track = track_of(body);
    if (!track) continue;
    const Curve curve{track, nullptr, &source_, body, body};
    const std::vector<double> turns = TurningPoints(curve);
    const std::vector<Piece> pieces = PiecesOf(curve, turns);
    Emit(curve, *track, body, body_levels_, pieces, from, to, true, events);
    if (r_.groups.Contains(EventGroup::kStations) && MeanDailyMotion(body)) {
      for (double t : turns) {
        if (!(t >= from && t < to)) continue;
        // On the source's own motion where it changes sign near the
        // interpolation's turning point.
        double a = t - kStationBracketDays * kOneDay, b = t + kStationBracketDays * kOneDay;
        const auto speed = [this, body](double x) { return DailyMotion(source_, x, body); };
        double sa = speed(a), sb = speed(b);
        if ((sa > 0) == (sb > 0)) {  // wider where the interpolation was farther off
          a = t - 20 * kStationBracketDays * kOneDay;
          b = t + 20 * kStationBracketDays * kOneDay;
          sa = speed(a);
          sb = speed(b);
        }
        double ts = t;
        if ((sa > 0) != (sb > 0)) ts = Brent(speed, a, b, sa, sb, kTimeTolerance);
        if (!(ts >= from && ts < to)) continue;
        Event e;
        e.moment = ts;
        e.kind = sa > 0 ? EventKind::kStationRetrograde : EventKind::kStationDirect;
        e.body = e.other = body;
        e.longitude = Reduce(track->At(ts));
        e.motion = 0.0;
        events.push_back(e);
      }
    }
  }

  // Returns.
  if (r_.groups.Contains(EventGroup::kReturns)) {
    for (auto [body, kind] : {std::pair{kSun, EventKind::kSolarReturn}, std::pair{kMoon, EventKind::kLunarReturn}}) {
      const Track* track = track_of(body);
      if (!track || !r_.natal[body].computed()) continue;
      const Curve curve{track, nullptr, &source_, body, body};
      LevelSet set;
      set.Add(r_.natal[body].degrees(), {kind, body, 0, 0, 0});
      set.Done();
      Emit(curve, *track, body, set, PiecesOf(curve, TurningPoints(curve)), from, to, true, events);
    }
  }

  // Pairs: the aspects between transiting bodies, the Moon's phases.
  if (r_.groups.Contains(EventGroup::kMutual)) {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
      for (std::size_t j = i + 1; j < bodies_.size(); ++j) {
        const int grid = std::min(HomeGrid(bodies_[i]), HomeGrid(bodies_[j]));
        const Track* a = track_on(bodies_[i], grid);
        const Track* b = track_on(bodies_[j], grid);
        if (!a || !b) continue;
        const Curve curve{a, b, &source_, bodies_[i], bodies_[j]};
        const std::size_t first = events.size();
        Emit(curve, *a, bodies_[i], mutual_levels_, PiecesOf(curve, TurningPoints(curve)), from, to, true, events);
        for (std::size_t k = first; k < events.size(); ++k) events[k].other = bodies_[j];
      }
    }
  }
  if (r_.groups.Contains(EventGroup::kPhases)) {
    const Track* moon = track_on(kMoon, 0);
    const Track* sun = track_on(kSun, 0);
    if (moon && sun) {
      const Curve curve{moon, sun, &source_, kMoon, kSun};
      LevelSet set;
      for (int k = 0; k < 4; ++k) set.Add(90.0 * k, {EventKind::kMoonPhase, kSun, 0, k, 0});
      set.Done();
      Emit(curve, *moon, kMoon, set, PiecesOf(curve, TurningPoints(curve)), from, to, true, events);
    }
  }

  // Progressions: exact aspects of the progressed bodies to the natal points.
  if (r_.groups.Contains(EventGroup::kProgressions)) {
    for (ObjectId body : progressed_bodies_) {
      auto it = prog.find(body);
      if (it == prog.end()) continue;
      const Curve curve{&it->second, nullptr, &progressed_, body, body};
      Emit(curve, it->second, body, progression_levels_, PiecesOf(curve, TurningPoints(curve)), from, to, true,
           events);
    }
  }
}

EventNotes Search::Run(const std::function<void(const Event&)>& sink) {
  Plan();
  if (!(r_.to > r_.from)) return notes_;
  std::vector<Event> events;
  const double window = kWindowDays * kOneDay;
  for (double core = r_.from; core < r_.to; core += window) {
    events.clear();
    Window(core, core + window, events);
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
      if (a.moment != b.moment) return a.moment < b.moment;
      return KindOrder(a.kind) < KindOrder(b.kind);
    });
    for (const Event& e : events) sink(e);
  }
  return notes_;
}

}  // namespace

EventGroup GroupOf(EventKind kind) {
  switch (kind) {
    case EventKind::kAspectExact:
    case EventKind::kOrbEntered:
    case EventKind::kOrbLeft: return EventGroup::kTransits;
    case EventKind::kMutualExact:
    case EventKind::kMutualOrbEntered:
    case EventKind::kMutualOrbLeft: return EventGroup::kMutual;
    case EventKind::kStationRetrograde:
    case EventKind::kStationDirect: return EventGroup::kStations;
    case EventKind::kSignIngress:
    case EventKind::kHouseIngress: return EventGroup::kIngresses;
    case EventKind::kMoonPhase: return EventGroup::kPhases;
    case EventKind::kProgressedExact: return EventGroup::kProgressions;
    case EventKind::kSolarReturn:
    case EventKind::kLunarReturn: return EventGroup::kReturns;
  }
  return EventGroup::kTransits;
}

EventNotes FindEvents(const EventRequest& request, const PositionSource& source,
                      const std::function<void(const Event&)>& sink) {
  Search search(request, source);
  return search.Run(sink);
}

std::vector<Event> FindEvents(const EventRequest& request, const PositionSource& source, EventNotes* notes) {
  std::vector<Event> out;
  const EventNotes found = FindEvents(request, source, [&out](const Event& e) { out.push_back(e); });
  if (notes) *notes = found;
  return out;
}

std::optional<double> FindReturn(const PositionSource& source, ObjectId body, double longitude, double from,
                                 double to) {
  EventRequest request;
  request.from = from;
  request.to = to;
  request.groups = {EventGroup::kReturns};
  request.bodies.fill(kMarkOff);
  request.natal[body] = Longitude::Of(longitude);
  std::optional<double> found;
  FindEvents(request, source, [&found, body](const Event& e) {
    if (!found && e.body == body) found = e.moment;
  });
  return found;
}

}  // namespace radix
