#include "wheel/wheel_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "aspects/chart_summary.h"

namespace radix::wheel {

namespace {

constexpr double kDegree = M_PI / 180;
constexpr Point kCentre = {105, 150};
// Glyphs keep this much more than their own size apart along their ring.
constexpr double kGlyphSpacing = 1.12;
constexpr double kMarkLength = 1.6;
// The width of a label such as 26°43', in em.
constexpr double kOneLabelEms = 3.2;

double Reduce(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360;
  return r >= 360 ? 0 : r;
}

struct Cluster {
  std::size_t first;
  std::size_t count;
  double sum;  // of the members' true places
  double Start(double gap) const { return sum / count - (count - 1) * gap / 2; }
  double End(double gap) const { return Start(gap) + (count - 1) * gap; }
};

// Increasing places on a line moved apart to at least `gap`, each run of
// crowded neighbours centred on its members' mean.
std::vector<double> SpreadOnLine(const std::vector<double>& u, double gap) {
  std::vector<Cluster> clusters;
  for (std::size_t k = 0; k < u.size(); ++k) {
    clusters.push_back({k, 1, u[k]});
    while (clusters.size() > 1) {
      Cluster& last = clusters.back();
      Cluster& before = clusters[clusters.size() - 2];
      if (last.Start(gap) >= before.End(gap) + gap - 1e-12) break;
      before.count += last.count;
      before.sum += last.sum;
      clusters.pop_back();
    }
  }
  std::vector<double> p(u.size());
  for (const Cluster& c : clusters)
    for (std::size_t j = 0; j < c.count; ++j) p[c.first + j] = c.Start(gap) + j * gap;
  return p;
}

}  // namespace

Radii RadiiOf(bool bi_wheel) {
  if (!bi_wheel) return {84, 84, 84, 84, 84, 72, 65.5, 59.4, 55.3, 47, 41, 5.6, 2.6};
  return {86, 80.6, 75.0, 71.4, 68, 58.5, 53.2, 48.0, 44.5, 39.5, 34.5, 4.8, 2.3};
}

double PageAngle(double longitude, double reference) { return -M_PI - (longitude - reference) * kDegree; }

Point PointAt(Point centre, double longitude, double reference, double radius) {
  const double a = PageAngle(longitude, reference);
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

double Separation(double a, double b) {
  const double d = Reduce(a - b);
  return d > 180 ? 360 - d : d;
}

std::vector<double> SpreadLongitudes(std::span<const double> longitudes, double gap) {
  const std::size_t n = longitudes.size();
  std::vector<double> result(n);
  if (n == 0) return result;
  gap = std::min(gap, 360.0 / static_cast<double>(n));
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::vector<double> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = std::isfinite(longitudes[i]) ? Reduce(longitudes[i]) : 0.0;
  std::stable_sort(order.begin(), order.end(), [&v](std::size_t a, std::size_t b) { return v[a] < v[b]; });
  // Cut the circle open at its widest empty stretch.
  std::size_t start = 0;
  double widest = -1;
  for (std::size_t k = 0; k < n; ++k) {
    const double next = k + 1 < n ? v[order[k + 1]] : v[order[0]] + 360;
    if (next - v[order[k]] > widest) widest = next - v[order[k]], start = (k + 1) % n;
  }
  std::vector<double> u(n);
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t at = (start + k) % n;
    u[k] = v[order[at]] + (start + k >= n ? 360 : 0);
  }
  std::vector<double> p = SpreadOnLine(u, gap);
  // The two ends must keep the gap across the cut as well; where they do
  // not, the crowd is all the way round: evenly round its middle.
  if (p.front() + 360 - p.back() < gap - 1e-9) {
    const double middle = (p.front() + p.back()) / 2;
    const double step = 360.0 / static_cast<double>(n);
    for (std::size_t k = 0; k < n; ++k) p[k] = middle + (k - (n - 1) / 2.0) * step;
  }
  for (std::size_t k = 0; k < n; ++k) result[order[(start + k) % n]] = Reduce(p[k]);
  return result;
}

bool IsBody(ObjectId object) {
  return object <= kPluto || object == kAscendingNode || object == kDescendingNode || object >= kWhiteMoon;
}

namespace {

// The objects that take part in aspects: the chart view's, each as its
// mark allows.
std::vector<ObjectId> Aspected(const Chart& chart) { return AspectedObjects(chart.positions); }

}  // namespace

std::vector<FoundAspect> FindAspects(const Chart& first, const Chart* second, const AspectSet& aspects) {
  const Chart& other = second ? *second : first;
  const std::vector<ObjectId> rows = Aspected(first);
  const std::vector<ObjectId> columns = Aspected(other);
  const AspectGrid grid =
      FindAspectGrid(first.positions, rows, other.positions, columns, aspects, second == nullptr);
  std::vector<FoundAspect> found;
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < columns.size(); ++c)
      if (const AspectCell& cell = grid.At(r, c); cell.aspect != 0)
        found.push_back(second ? FoundAspect{rows[r], columns[c], cell.aspect}
                               : FoundAspect{columns[c], rows[r], cell.aspect});  // the earlier object first
  return found;
}

namespace {

// The bodies of one chart on their ring.
void PlaceRing(const Chart& chart, bool transit, WheelLayout& layout) {
  const Radii& r = layout.radii;
  std::vector<ObjectId> bodies;
  std::vector<double> longitudes;
  for (ObjectId o : kAllObjects) {
    const Longitude position = chart[o];
    if (!position.computed() || !IsBody(o)) continue;
    bodies.push_back(o);
    longitudes.push_back(Reduce(position.degrees()));
  }
  const double glyph_radius = transit ? r.transit_glyph : r.natal_glyph;
  const double gap = r.glyph_size * kGlyphSpacing / glyph_radius / kDegree;
  const std::vector<double> shown = SpreadLongitudes(longitudes, gap);
  const double edge = transit ? r.zodiac_outer : r.zodiac_inner;
  const double mark_end = transit ? edge + kMarkLength : edge - kMarkLength;
  const double leader_end = transit ? glyph_radius - r.glyph_size * 0.62 : glyph_radius + r.glyph_size * 0.62;
  for (std::size_t k = 0; k < bodies.size(); ++k) {
    PlacedGlyph p;
    p.object = bodies[k];
    p.transit = transit;
    p.longitude = longitudes[k];
    p.shown_longitude = shown[k];
    p.glyph = PointAt(layout.centre, shown[k], layout.reference, glyph_radius);
    p.leader_end = PointAt(layout.centre, shown[k], layout.reference, leader_end);
    double degree_radius = transit ? r.transit_degree : r.natal_degree;
    double minute_radius = transit ? r.transit_minute : r.natal_minute;
    const double a = PageAngle(shown[k], layout.reference);
    p.one_label = std::fabs(std::cos(a)) > 0.75;
    if (p.one_label) {
      // Just inside the glyph (towards the zodiac for a transit), by half
      // the label's width.
      const double inner_edge = glyph_radius - r.glyph_size * 0.55 - 0.6 - r.label_size * kOneLabelEms / 2;
      degree_radius = minute_radius = inner_edge;
    } else if (std::sin(a) > 0) {
      // Going down the page the inner label is the lower one: the degree
      // goes above.
      std::swap(degree_radius, minute_radius);
    }
    if (transit) {
      // The labels lie between the zodiac and the glyph: the leader ends
      // short of them.
      const double label_inner = p.one_label ? degree_radius - r.label_size * kOneLabelEms / 2
                                             : std::min(degree_radius, minute_radius) - r.label_size * 0.6;
      p.leader_end = PointAt(layout.centre, shown[k], layout.reference, label_inner - 0.3);
    }
    p.degree = PointAt(layout.centre, shown[k], layout.reference, degree_radius);
    p.minute = PointAt(layout.centre, shown[k], layout.reference, minute_radius);
    p.mark = PointAt(layout.centre, longitudes[k], layout.reference, mark_end);
    p.glyph_size = r.glyph_size;
    layout.objects.push_back(p);
  }
}

}  // namespace

WheelLayout LayOutWheel(const WheelRequest& request) {
  WheelLayout layout;
  layout.centre = kCentre;
  const Longitude ascendant = request.natal[kAscendant];
  layout.reference = ascendant.computed() ? Reduce(ascendant.degrees()) : 0.0;
  layout.radii = RadiiOf(request.transit.has_value());
  PlaceRing(request.natal, false, layout);
  if (request.transit) PlaceRing(*request.transit, true, layout);
  const Chart* second = request.transit ? &*request.transit : nullptr;
  const Chart& other = second ? *second : request.natal;
  for (const FoundAspect& f : FindAspects(request.natal, second, request.aspects)) {
    AspectLine line;
    line.first = f.first;
    line.second = f.second;
    line.second_transit = second != nullptr;
    line.aspect = f.aspect;
    line.kind = AspectCatalogueRow(f.aspect).kind;
    line.from = PointAt(layout.centre, request.natal[f.first].degrees(), layout.reference,
                        layout.radii.aspect_circle);
    line.to = PointAt(layout.centre, other[f.second].degrees(), layout.reference, layout.radii.aspect_circle);
    layout.aspects.push_back(line);
  }
  return layout;
}

}  // namespace radix::wheel
