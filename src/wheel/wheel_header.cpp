// The chart wheel's header (who, when, where, which houses), its legend
// (the aspect kinds and the objects' glyphs) and the page itself.
#include <cmath>

#include "aspects/aspect_catalogue.h"
#include "base/cp866.h"
#include "chart/catalogue.h"
#include "sphere/houses.h"
#include "wheel/wheel_draw.h"
#include "wheel/wheel_text.h"

namespace radix::wheel {

namespace {

using canvas::Align;
using canvas::Baseline;

constexpr double kLeft = 12;
constexpr double kRight = 198;

std::string AspectListText(const AspectSet& aspects) {
  std::string text;
  for (AspectNumber k = 1; k <= kAspectCount; ++k) {
    if (!aspects.Contains(k)) continue;
    if (!text.empty()) text += ", ";
    text += Cp866ToUtf8(AspectCatalogueRow(k).short_name);
    if (k < 19) text += "°";
  }
  return text.empty() ? "нет" : text;
}

// A name with its blanks run together, none at the ends.
std::string Tidied(std::string_view text) {
  std::string tidy;
  for (char c : text) {
    if (c == ' ' && (tidy.empty() || tidy.back() == ' ')) continue;
    tidy += c;
  }
  while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
  return tidy;
}

std::string ObjectName(ObjectId object, const WheelRequest& request) {
  if (object == kPlanetNode && !request.planet_node_name.empty()) return Tidied(request.planet_node_name);
  return Tidied(Cp866ToUtf8(ObjectFullName(object)));
}

// The house system the natal cusps were found by, in Russian.
std::string HouseSystemText(const ChartPositions& positions) {
  if (!positions.house_system) return "— (дома не вычислены)";
  return Cp866ToUtf8(HouseSystemRecordOf(*positions.house_system).russian_name);
}

void DrawHeader(WheelPainter& p, const WheelRequest& request) {
  canvas::Canvas& c = p.canvas;
  c.SetColour(kInk);
  const ChartRecord& natal = request.natal.record();
  const std::string name = natal.name.empty() ? "NonName" : Cp866ToUtf8(natal.name);
  c.Text(p.title_face, {kLeft, 18}, name);
  const double title_end = kLeft + c.TextWidth(p.title_face, name);
  c.Text(p.text_face, {title_end + 4, 18}, request.transit ? "натальная карта и транзиты" : "натальная карта");
  double y = 25;
  // A line too wide for the room beside the key of the line styles goes on
  // below, broken at a blank.
  const double room = kRight - kLeft - c.TextWidth(p.text_face, "гармоничные") - 18;
  const auto line = [&](std::string text) {
    double indent = 0;
    while (c.TextWidth(p.text_face, text) > room - indent) {
      std::size_t cut = text.size();
      while ((cut = text.rfind(' ', cut - 1)) != std::string::npos && cut > 0 &&
             c.TextWidth(p.text_face, text.substr(0, cut)) > room - indent) {
      }
      if (cut == std::string::npos || cut == 0) break;
      c.Text(p.text_face, {kLeft + indent, y}, text.substr(0, cut));
      text = text.substr(cut + 1);
      y += 4.8;
      indent = 4;
    }
    c.Text(p.text_face, {kLeft + indent, y}, text);
    y += 4.8;
  };
  line(MomentLine("Рождение", natal, request.natal_clock, request.greenwich_correction));
  line(PlaceLine("Место", natal, request.natal_clock));
  if (request.transit) {
    const ChartRecord& transit = request.transit->record();
    line(MomentLine("Транзит", transit, request.transit_clock, request.greenwich_correction));
    // The transit's place when it is not the natal one.
    if (transit.geo_latitude != natal.geo_latitude || transit.geo_longitude != natal.geo_longitude)
      line(PlaceLine("Место транзита", transit, request.transit_clock));
  }
  line("Система домов: " + HouseSystemText(request.natal.positions));
  line("Аспекты: " + AspectListText(request.aspects) +
       (request.transit ? " (транзитов к натальной карте)" : ""));
}

// The three kinds of aspect line, top right.
void DrawAspectKey(WheelPainter& p) {
  canvas::Canvas& c = p.canvas;
  struct Kind {
    AspectKind kind;
    std::string_view name;
  };
  static constexpr Kind kKinds[] = {{AspectKind::kTense, "напряжённые"},
                                    {AspectKind::kHarmonious, "гармоничные"},
                                    {AspectKind::kNeutral, "нейтральные"}};
  double y = 18;
  const double width = c.TextWidth(p.text_face, "гармоничные");
  const double x = kRight - width;
  for (const Kind& k : kKinds) {
    c.SetColour(AspectColour(k.kind));
    c.Line({x - 12, y - 1.1}, {x - 2, y - 1.1}, 0.5);
    c.SetColour(kInk);
    c.Text(p.text_face, {x, y}, k.name);
    y += 4.8;
  }
  static constexpr double kDashes[] = {1.2, 0.8};
  c.SetColour(canvas::Grey(0.35));
  c.SetDashes(kDashes);
  c.Line({x - 12, y - 1.1}, {x - 2, y - 1.1}, 0.3);
  c.SetDashes({});
  c.SetColour(kInk);
  c.Text(p.text_face, {x, y}, "малые");
}

// Every object on the wheel, its glyph and its name, in columns.
void DrawGlyphKey(WheelPainter& p, const WheelLayout& layout, const WheelRequest& request) {
  ObjectArray<bool> shown{};
  for (const PlacedGlyph& o : layout.objects) shown[o.object] = true;
  constexpr int kColumns = 4;
  constexpr double kColumnWidth = (kRight - kLeft) / kColumns;
  constexpr double kRowHeight = 5.2;
  const double top = layout.centre.y + layout.radii.transit_outer + 17;
  int n = 0;
  for (ObjectId o : kAllObjects) {
    if (!shown[o]) continue;
    const int column = n % kColumns, row = n / kColumns;
    const double x = kLeft + column * kColumnWidth, y = top + row * kRowHeight;
    p.canvas.SetColour(kInk);
    DrawLegendGlyph(p, o, {x + 2.2, y - 1.1}, 4.2);
    p.canvas.Text(p.text_face, {x + 6, y}, ObjectName(o, request));
    ++n;
  }
  double y = top + ((n + kColumns - 1) / kColumns) * kRowHeight + 2;
  if (request.transit) {
    p.canvas.SetColour(kTransitInk);
    p.canvas.Text(p.text_face, {kLeft, y}, "Транзитные объекты — на внешнем кольце.");
    y += 4.8;
  }
  p.canvas.SetColour(canvas::Grey(0.3));
  for (const std::string& note : request.notes) {
    p.canvas.Text(p.small_face, {kLeft, y}, note);
    y += 3.6;
  }
}

}  // namespace

void DrawHeaderAndLegend(WheelPainter& p, const WheelLayout& layout, const WheelRequest& request) {
  DrawHeader(p, request);
  DrawAspectKey(p);
  DrawGlyphKey(p, layout, request);
}

std::optional<std::string> DrawWheel(const WheelRequest& request, std::string& bytes) {
  bytes.clear();
  if (request.format == canvas::PageFormat::kPng &&
      (request.png_width < kMinimumPngWidth || request.png_width > kMaximumPngWidth))
    return "the picture must be " + std::to_string(kMinimumPngWidth) + " to " + std::to_string(kMaximumPngWidth) +
           " pixels wide";
  canvas::PageSpec spec;
  spec.format = request.format;
  spec.width = kPageWidth;
  spec.height = kPageHeight;
  spec.units_per_inch = 25.4;
  spec.pixels_per_inch = request.png_width * 25.4 / kPageWidth;
  spec.pixels = canvas::PixelKind::kColour;
  spec.creator = "radix-tool wheel";
  canvas::Canvas canvas(spec);
  canvas.Paint(canvas::Grey(1));
  WheelPainter painter(canvas);
  const WheelLayout layout = LayOutWheel(request, painter.LabelWidthOf(RadiiOf(request.transit.has_value()).label_size));
  DrawHeaderAndLegend(painter, layout, request);
  DrawWheelPicture(painter, layout, request);
  return canvas.Finish(bytes);
}

}  // namespace radix::wheel
