// The chart wheel's header (who, when, where, which houses), its legend
// (the aspect kinds and the objects' glyphs) and the page itself.
#include <cmath>

#include "aspects/aspect_catalogue.h"
#include "base/cp866.h"
#include "base/fixed_text.h"
#include "chart/catalogue.h"
#include "sphere/houses.h"
#include "wheel/wheel_draw.h"
#include "wheel/wheel_text.h"

namespace radix::wheel {

namespace {

using canvas::Align;
using canvas::Baseline;

// Both margins are 12 in from the edge of an A4 page 210 wide; all positions here are in
// millimetres.
constexpr double kLeft = 12;
constexpr double kRight = 198;

std::string AspectListText(const AspectSet& aspects) {
  std::string text;
  // Counting through the numbers lists the aspects in catalogue order. The comma goes before each
  // name but the first, so none is left at the end.
  for (AspectNumber k = 1; k <= kAspectCount; ++k) {
    if (!aspects.Contains(k)) continue;
    if (!text.empty()) text += ", ";
    text += Cp866ToUtf8(AspectCatalogueRow(k).short_name);
    // Numbers up to 18 get a degree sign after the short name; from 19 on the name stands alone.
    if (k < 19) text += "°";
  }
  return text.empty() ? "нет" : text;
}

// A name with its blanks run together, none at the ends.
std::string Tidied(std::string_view text) {
  // A blank is dropped when nothing precedes it or another blank does, so at most one can remain
  // at the end for the last loop to remove. Working byte by byte suits UTF-8, where the blank's
  // byte never occurs inside a longer character.
  std::string tidy;
  for (char c : text) {
    if (c == ' ' && (tidy.empty() || tidy.back() == ' ')) continue;
    tidy += c;
  }
  while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
  return tidy;
}


// The house system the natal cusps were found by, in Russian, and the
// latitude they took when the settings are named.
std::string HouseSystemText(const ChartPositions& positions, bool settings) {
  if (!positions.house_system) return "— (дома не вычислены)";
  std::string text = Cp866ToUtf8(HouseSystemRecordOf(*positions.house_system).russian_name);
  if (settings)
    text += positions.house_latitude == HouseLatitude::kGeographic ? ", географическая широта" : ", геоцентрическая широта";
  return text;
}

// Where the natal positions come from, with the precise ephemeris's TT - UT.
std::string EphemerisText(const ChartPositions& positions) {
  if (!positions.precise_delta_t) return "теория программы";
  return "точные (VSOP87, ELP/MPP02), TT − UT " + FixedText(*positions.precise_delta_t, 1) + " с";
}

// Bytes of the UTF-8 character that starts at `at`.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  std::size_t n = 1;
  while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
  return n;
}

// A text broken into lines no wider than `room`: after a blank, an
// underscore, a hyphen or a comma where it can be, else between two
// characters. Blanks at a break are dropped.
std::vector<std::string> Broken(canvas::Canvas& c, canvas::FaceId face, std::string text, double room) {
  std::vector<std::string> lines;
  while (!text.empty() && c.TextWidth(face, text) > room) {
    std::size_t fits = 0, at_mark = 0;  // bytes that fit; the last break after a mark among them
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t next = at + CharacterLength(text, at);
      if (c.TextWidth(face, std::string_view(text).substr(0, next)) > room) break;
      fits = next;
      if (std::string_view(" _-,").find(text[at]) != std::string_view::npos) at_mark = next;
      at = next;
    }
    std::size_t cut = at_mark > 0 ? at_mark : std::max<std::size_t>(fits, CharacterLength(text, 0));
    std::string line = text.substr(0, cut);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    text = text.substr(cut);
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  }
  if (!text.empty() || lines.empty()) lines.push_back(text);
  return lines;
}

struct HeaderText {
  canvas::FaceId face;
  Point at;
  std::string text;
};

// The header's texts at a scale of its sizes, and where the header ends.
std::vector<HeaderText> HeaderTexts(WheelPainter& p, const WheelRequest& request, double scale, double& bottom) {
  canvas::Canvas& c = p.canvas;
  const canvas::FaceId title = p.FaceOfSize(5.5 * scale, true), text = p.FaceOfSize(3.1 * scale, false);
  const double step = 4.8 * scale;
  // Beside the key of the line styles, top right; the whole width below it.
  const double key_left = kRight - c.TextWidth(p.text_face, "гармоничные") - 16;
  const double key_bottom = 18 + 3 * 4.8 + 1.5;
  const auto room = [&](double y) { return (y - step < key_bottom ? key_left : kRight) - kLeft; };
  std::vector<HeaderText> texts;
  double y = 18;
  const auto name_of = [](const Chart& chart) {
    return chart.record().name.empty() ? std::string("NonName") : Cp866ToUtf8(chart.record().name);
  };
  const bool partner = request.partner && request.transit;
  const std::string name = partner ? name_of(request.natal) + " и " + name_of(*request.transit) : name_of(request.natal);
  const std::vector<std::string> name_lines = Broken(c, title, name, room(y));
  for (std::size_t k = 0; k < name_lines.size(); ++k) {
    texts.push_back({title, {kLeft, y}, name_lines[k]});
    if (k + 1 < name_lines.size()) y += 6.6 * scale;
  }
  const std::string what = partner ? "синастрия" : request.transit ? "натальная карта и транзиты" : "натальная карта";
  const double title_end = kLeft + c.TextWidth(title, name_lines.back()) + 4;
  if (title_end + c.TextWidth(text, what) <= kLeft + room(y)) {
    texts.push_back({text, {title_end, y}, what});
    y += 7 * scale;
  } else {
    y += step * 1.2;
    texts.push_back({text, {kLeft, y}, what});
    y += step;
  }
  const auto line = [&](const std::string& t) {
    double indent = 0;
    for (const std::string& part : Broken(c, text, t, room(y) - 4)) {
      texts.push_back({text, {kLeft + indent, y}, part});
      y += step;
      indent = 4;
    }
  };
  const ChartRecord& natal = request.natal.record();
  if (partner) {
    // Each birth under its own name, the inner chart first.
    for (const auto& [chart, clock] : {std::pair{&request.natal, &request.natal_clock},
                                       std::pair{&*request.transit, &request.transit_clock}}) {
      line(MomentLine("Рождение " + name_of(*chart), chart->record(), *clock, request.greenwich_correction));
      line(PlaceLine("Место", chart->record(), *clock));
    }
  } else {
    line(MomentLine("Рождение", natal, request.natal_clock, request.greenwich_correction));
    line(PlaceLine("Место", natal, request.natal_clock));
  }
  if (request.transit && !partner) {
    // The transit's moment and place, the place even where it is the
    // natal one.
    const ChartRecord& transit = request.transit->record();
    line(MomentLine("Транзит", transit, request.transit_clock, request.greenwich_correction));
    line(PlaceLine("Место транзита", transit, request.transit_clock));
  }
  line("Система домов: " + HouseSystemText(request.natal.positions, request.name_settings));
  if (request.name_settings) line("Эфемериды: " + EphemerisText(request.natal.positions));
  line("Аспекты: " + AspectListText(request.aspects) +
       (partner ? " (между картами)" : request.transit ? " (транзитов к натальной карте)" : ""));
  bottom = y - step;
  return texts;
}

// The header above the wheel, its sizes made smaller while it would reach
// down to `limit`.
void DrawHeader(WheelPainter& p, const WheelRequest& request, double limit) {
  double bottom = 0;
  std::vector<HeaderText> texts;
  for (double scale = 1; scale > 0.55; scale -= 0.1) {
    texts = HeaderTexts(p, request, scale, bottom);
    if (bottom <= limit) break;
  }
  p.canvas.SetColour(kInk);
  for (const HeaderText& t : texts) p.canvas.Text(t.face, t.at, t.text);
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
  // This one name sets the column: it ends at the right margin, and the other names start at the
  // same x.
  const double width = c.TextWidth(p.text_face, "гармоничные");
  const double x = kRight - width;
  for (const Kind& k : kKinds) {
    c.SetColour(AspectColour(k.kind));
    c.Line({x - 12, y - 1.1}, {x - 2, y - 1.1}, 0.5);
    c.SetColour(kInk);
    c.Text(p.text_face, {x, y}, k.name);
    y += 4.8;
  }
  // The same pattern as in DrawAspects; the two must change together or the key no longer matches
  // the wheel.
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
    const std::string outer = request.partner && !request.transit->record().name.empty()
                                  ? "Объекты карты " + Cp866ToUtf8(request.transit->record().name) + " — на внешнем кольце."
                                  : "Транзитные объекты — на внешнем кольце.";
    p.canvas.Text(p.text_face, {kLeft, y}, outer);
    y += 4.8;
  }
  p.canvas.SetColour(canvas::Grey(0.3));
  for (const std::string& note : request.notes) {
    p.canvas.Text(p.small_face, {kLeft, y}, note);
    y += 3.6;
  }
}

}  // namespace

std::string ObjectName(ObjectId object, const WheelRequest& request) {
  if (object == kPlanetNode && !request.planet_node_name.empty()) return Tidied(request.planet_node_name);
  return Tidied(Cp866ToUtf8(ObjectFullName(object)));
}

void DrawHeaderAndLegend(WheelPainter& p, const WheelLayout& layout, const WheelRequest& request) {
  // Above the angles' names over the top of the wheel.
  DrawHeader(p, request, layout.centre.y - layout.radii.transit_outer - 13);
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
  spec.width = request.table ? 2 * kPageWidth : kPageWidth;
  spec.height = kPageHeight;
  spec.units_per_inch = 25.4;
  spec.pixels_per_inch = request.png_width * 25.4 / spec.width;
  spec.pixels = canvas::PixelKind::kColour;
  spec.creator = "radix-tool wheel";
  canvas::Canvas canvas(spec);
  canvas.Paint(canvas::Grey(1));
  WheelPainter painter(canvas);
  const WheelLayout layout = LayOutWheel(request, painter.LabelWidthOf(RadiiOf(request.transit.has_value()).label_size));
  DrawHeaderAndLegend(painter, layout, request);
  DrawWheelPicture(painter, layout, request);
  if (request.table) DrawTable(painter, request);
  return canvas.Finish(bytes);
}

}  // namespace radix::wheel
