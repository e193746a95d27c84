// The positions table and the aspect grid beside the wheel (a wheel page
// with its table is twice as wide): every object of the chart with its
// glyph, name, place and house (and, in a bi-wheel, the transit objects
// in the natal houses), the twelve cusps, and the grid of the aspects the
// wheel's lines draw, by kind of aspect as their lines are coloured.
#include <algorithm>

#include "aspects/aspect_catalogue.h"
#include "aspects/chart_summary.h"
#include "base/cp866.h"
#include "wheel/object_glyphs.h"
#include "wheel/wheel_draw.h"
#include "wheel/wheel_text.h"

namespace radix::wheel {

namespace {

using canvas::Align;
using canvas::Baseline;

constexpr double kMargin = 12;
constexpr double kRow = 4.6;
constexpr const char* kRomanHouses[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

std::string ZodiacText(const ZodiacPlace& p) {
  if (p.sign == 0) return "—";
  return DegreeText(p.degree) + std::string(SignGlyph(p.sign)) + MinuteText(p.minute);
}

std::string HouseText(int house) { return house >= 1 && house <= 12 ? kRomanHouses[house - 1] : ""; }

// The objects' table; returns where it ends down the page.
double DrawPositions(WheelPainter& p, const WheelRequest& request, double left, double top) {
  canvas::Canvas& c = p.canvas;
  const double cusp_orb = request.cusp_orb;
  const std::vector<PlacedObject> natal = PlaceObjects(request.natal.positions, request.natal.positions, cusp_orb);
  std::vector<PlacedObject> transit;
  if (request.transit) transit = PlaceObjects(request.transit->positions, request.natal.positions, cusp_orb);
  const double name_x = left + 6, place_x = left + 46, house_x = left + 64, transit_x = left + 84,
               transit_house_x = left + 102;
  c.SetColour(kInk);
  c.Text(p.angle_face, {left, top}, "Объекты");
  c.Text(p.small_face, {place_x, top}, "натал", Align::kCentre);
  c.Text(p.small_face, {house_x, top}, "дом", Align::kCentre);
  if (request.transit) {
    c.Text(p.small_face, {transit_x, top}, "транзит", Align::kCentre);
    c.Text(p.small_face, {transit_house_x, top}, "дом", Align::kCentre);
  }
  double y = top + kRow + 1;
  const auto place_of = [](const std::vector<PlacedObject>& list, ObjectId o) -> const PlacedObject* {
    for (const PlacedObject& placed : list)
      if (placed.object == o) return &placed;
    return nullptr;
  };
  for (ObjectId o : kAllObjects) {
    const PlacedObject* n = place_of(natal, o);
    const PlacedObject* t = place_of(transit, o);
    if (!n && !t) continue;
    c.SetColour(kInk);
    DrawLegendGlyph(p, o, {left + 2.2, y - 1.0}, 3.6);
    c.Text(p.text_face, {name_x, y}, ObjectName(o, request));
    if (n) {
      c.Text(p.text_face, {place_x, y}, ZodiacText(n->place), Align::kCentre);
      c.Text(p.text_face, {house_x, y}, HouseText(n->house), Align::kCentre);
    }
    if (t) {
      c.SetColour(kTransitInk);
      c.Text(p.text_face, {transit_x, y}, ZodiacText(t->place), Align::kCentre);
      c.Text(p.text_face, {transit_house_x, y}, HouseText(t->house), Align::kCentre);
    }
    y += kRow;
  }
  // The cusps beside the objects.
  const std::vector<ZodiacPlace> cusps = PlaceCusps(request.natal.positions);
  if (!cusps.empty()) {
    const double cusp_x = left + (request.transit ? 124 : 88);
    c.SetColour(kInk);
    c.Text(p.angle_face, {cusp_x, top}, "Куспиды");
    for (std::size_t k = 0; k < cusps.size() && k < 12; ++k) {
      const double row_y = top + kRow + 1 + k * kRow;
      c.Text(p.text_face, {cusp_x, row_y}, kRomanHouses[k]);
      c.Text(p.text_face, {cusp_x + 10, row_y}, ZodiacText(cusps[k]));
    }
  }
  return y;
}

// The aspect grid: the natal objects against each other below the
// diagonal, or, in a bi-wheel, the natal objects (rows) against the
// transit ones (columns).
void DrawGrid(WheelPainter& p, const WheelRequest& request, double left, double top, double bottom) {
  canvas::Canvas& c = p.canvas;
  const bool bi_wheel = request.transit.has_value();
  const Chart& column_chart = bi_wheel ? *request.transit : request.natal;
  const std::vector<ObjectId> rows = AspectedObjects(request.natal.positions);
  const std::vector<ObjectId> columns = AspectedObjects(column_chart.positions);
  if (rows.size() < (bi_wheel ? 1u : 2u) || columns.empty()) return;
  const AspectGrid grid =
      FindAspectGrid(request.natal.positions, rows, column_chart.positions, columns, request.aspects, !bi_wheel);
  const double width = kPageWidth - 2 * kMargin - 8;
  const double cell = std::min({8.0, width / static_cast<double>(columns.size()),
                                (bottom - top - 8) / static_cast<double>(rows.size() - (bi_wheel ? 0 : 1))});
  c.SetColour(kInk);
  c.Text(p.angle_face, {left, top}, bi_wheel ? "Аспекты транзитов к натальной карте" : "Аспекты");
  const double x0 = left + 8, y0 = top + 6;
  const canvas::FaceId cell_face = p.FaceOfSize(std::min(2.4, cell * 0.34), false);
  const double glyph = std::min(3.6, cell * 0.6);
  // Headings: the natal objects down the left, the columns' across the top.
  for (std::size_t c_index = 0; c_index < columns.size(); ++c_index) {
    if (!bi_wheel && c_index + 1 == columns.size()) break;
    c.SetColour(bi_wheel ? kTransitInk : kInk);
    DrawLegendGlyph(p, columns[c_index], {x0 + (c_index + 0.5) * cell, y0 - 2}, glyph);
  }
  std::vector<canvas::Point> grid_lines;
  const std::size_t first_row = bi_wheel ? 0 : 1;  // one chart: the first object has no cell left of the diagonal
  for (std::size_t r = first_row; r < rows.size(); ++r) {
    const double y = y0 + (r - first_row) * cell;
    c.SetColour(kInk);
    DrawLegendGlyph(p, rows[r], {x0 - 4, y + cell / 2}, glyph);
    const std::size_t last = bi_wheel ? columns.size() : r;
    for (std::size_t k = 0; k < last; ++k) {
      const double x = x0 + k * cell;
      grid_lines.insert(grid_lines.end(), {{x, y}, {x + cell, y}, {x, y + cell}, {x + cell, y + cell},
                                           {x, y}, {x, y + cell}, {x + cell, y}, {x + cell, y + cell}});
      const AspectCell& a = grid.At(r, k);
      if (a.aspect == 0) continue;
      const AspectRow& row = AspectCatalogueRow(a.aspect);
      c.SetColour(AspectColour(row.kind));
      c.Text(cell_face, {x + cell / 2, y + cell / 2}, Cp866ToUtf8(row.short_name), Align::kCentre,
             Baseline::kMiddle);
    }
  }
  c.SetColour(canvas::Grey(0.6));
  c.Segments(grid_lines, 0.12);
}

}  // namespace

void DrawTable(WheelPainter& p, const WheelRequest& request) {
  const double left = kPageWidth + kMargin;
  const double end = DrawPositions(p, request, left, 18);
  DrawGrid(p, request, left, end + 8, kPageHeight - kMargin);
}

}  // namespace radix::wheel
