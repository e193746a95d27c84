/*
 * Builds the state matrix of a natal chart and prints it. StateMatrixOf places each object, its
 * aspect points and the midpoints of pairs into the whole degree they fall in; DegreeLinesOf turns
 * each degree's items into one text line; WriteStateMatrix sets those lines out as six pairs of
 * signs, two signs side by side. Items keep the order in which they were added, so the order of
 * the loops decides what a line shows first. The functions at the end make file names from a
 * buffer directory and a chart name.
 */
#include "reports/state_matrix.h"

#include <cmath>

#include "aspects/aspect_catalogue.h"
#include "base/cp866.h"
#include "base/text.h"
#include "chart/catalogue.h"
#include "chart/sexagesimal.h"
#include "escp/commands.h"
#include "reports/report_chart.h"
#include "sphere/angles.h"

namespace radix {

namespace {

using escp::kLineEnd;
constexpr auto kPrinterStart = escp::SixLinesPerInch();
// The file's page end: a form feed on a line of its own.
std::string PageEnd() { return std::string(escp::kFormFeed) + std::string(kLineEnd); }
constexpr std::string_view kColumnRule = "│"_cp;
// Widths are counted in bytes, which equal printed columns because CP866 takes one byte a
// character. Two columns and the rule make a row of 81.
constexpr std::size_t kColumnWidth = 40;

// The aspects whose points are listed, in catalogue order: 60° to 40°
// (2..15) and the antiscion and contra-antiscion (19, 20).
constexpr std::array<AspectNumber, 16> kProjectedAspects = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 19, 20};
constexpr AspectNumber kOpposition = 5;
// This value and the next stand in the catalogue's angle field in place of an angle. They select a
// reflection and must not be added to a longitude.
constexpr double kAntiscionMarker = 1000.0;
constexpr double kContraAntiscionMarker = 2000.0;
// The objects whose aspect points are listed.
constexpr std::array<ObjectId, 17> kPointObjects = {kSun,    kMoon,      kMercury, kVenus,         kMars,  kJupiter,
                                                    kSaturn, kUranus,    kNeptune, kPluto,         kAscendant, kZenith,
                                                    kAscendingNode, kCusp2, kCusp3, kCusp5, kCusp6};
// Midpoints are listed for every pair of these: Sun to the Ascendant.
constexpr ObjectId kLastMidpointObject = kAscendant;

std::string Code(ObjectId object) { return Trim(ObjectCode(object)); }

// "60-Град." gives "60"; a label without "-" is taken whole.
std::string_view AspectPrefix(AspectNumber aspect) {
  const std::string_view label = AspectCatalogueRow(aspect).label;
  return label.substr(0, label.find('-'));
}

// Positions are to be read only after this test: an object that is switched off or was not
// computed has no place in the matrix.
bool Takes(const Chart& natal, ObjectId object) {
  return natal.marks()[object] != kMarkOff && natal.positions[object].computed();
}

void AddItem(MatrixDegrees& degrees, MatrixItem item) {
  // Reduced before it is stored, so the kept longitude and the degree it is filed under agree.
  item.longitude = Reduce360(item.longitude);
  degrees[static_cast<std::size_t>(DegreeOfLongitude(item.longitude))].push_back(item);
}

// With an object at 10.5, the 60 degree aspect gives points at 70.5 and 310.5, the opposition one
// at 190.5, the antiscion 169.5 and the contra-antiscion 349.5 (-10.5 reduced). Results may lie
// outside the circle here, as AddItem brings them back.
void AddAspectPoints(MatrixDegrees& degrees, ObjectId object, double longitude) {
  for (AspectNumber aspect : kProjectedAspects) {
    const double angle = AspectCatalogueRow(aspect).angle;
    const auto point = [&](double at) { return MatrixItem{MatrixItem::Kind::kAspectPoint, object, object, aspect, at}; };
    // Adding and subtracting 180 reach the same point, so the opposition is entered once to avoid
    // a duplicate item.
    if (aspect == kOpposition) {
      AddItem(degrees, point(longitude + 180.0));
    } else if (angle == kAntiscionMarker) {
      AddItem(degrees, point(180.0 - longitude));
    } else if (angle == kContraAntiscionMarker) {
      AddItem(degrees, point(-longitude));
    } else {
      AddItem(degrees, point(longitude + angle));
      AddItem(degrees, point(longitude - angle));
    }
  }
}

bool GetsAspectPoints(ObjectId object) {
  for (ObjectId o : kPointObjects)
    if (o == object) return true;
  return false;
}

std::string Centred(std::string_view name) {
  // An odd remainder goes to the right: a name of 7 characters gets 16 dashes before it and 17
  // after. The comparison keeps the unsigned subtraction from wrapping for a name wider than the
  // column.
  const std::size_t before = name.size() < kColumnWidth ? (kColumnWidth - name.size()) / 2 : 0;
  return PadRight(std::string(before, '-') + std::string(name), kColumnWidth, '-');
}

std::string HeaderLines(const Chart& natal) {
  std::string text("  МАТРИЦА СОСТОЯНИЯ  "_cp);
  text += PrintableText(natal.record().name);
  text += kLineEnd;
  text += "  ДАТА РОЖДЕНИЯ "_cp;
  text += FormatDateTimeHMS(natal.input.moment());
  text += kLineEnd;
  // Latitude and longitude both exactly zero count as no place given, and the line is left out.
  // One of them being zero still prints it.
  if (natal.input.geo_latitude() != 0.0 || natal.input.geo_longitude() != 0.0) {
    text += "  ШИРОТА="_cp;
    text += FormatFixed(ToPacked(natal.input.geo_latitude()), 8, 4);
    text += " гр."_cp;
    text += "  ДОЛГОТА="_cp;
    text += FormatFixed(ToPacked(natal.input.geo_longitude()), 8, 4);
    text += " гр."_cp;
    text += kLineEnd;
  }
  return text;
}

// One pair of signs: the heading and the thirty degree rows.
std::string SignPair(const DegreeLines& lines, int pair) {
  const int left_sign = 2 * pair - 1;
  std::string text = Centred(SignNominative(left_sign));
  text += kColumnRule;
  text += Centred(SignLocative(left_sign + 1));
  text += kLineEnd;
  for (int d = 0; d < 30; ++d) {
    const std::string& left_line = lines[static_cast<std::size_t>(30 * (left_sign - 1) + d)];
    const std::string& right_line = lines[static_cast<std::size_t>(30 * left_sign + d)];
    // The degree number stands only in the left column and serves both signs. With its unit it
    // takes 6 characters, which leaves 34 of the 40 for the items.
    text += PadRight(PadRight(std::to_string(d), 2) + std::string(" гр "_cp) + left_line, kColumnWidth);
    text += kColumnRule;
    text += PadRight(right_line, kColumnWidth);
    text += kLineEnd;
  }
  return text;
}

}  // namespace

void AppendDegreeItem(std::string& line, std::string_view item) {
  if (!line.empty()) {
    const std::size_t last_break = line.find_last_of("\r\n");
    // Only the part after the last line break counts towards the wrap width, since earlier parts
    // are already on lines of their own.
    const std::size_t segment = last_break == std::string::npos ? line.size() : line.size() - last_break - 1;
    // The 1 is the ";" that would join the item. When the item does not fit, the line end replaces
    // the separator, so a wrapped part carries no trailing ";".
    line += segment + 1 + item.size() > kDegreeLineWrap ? kLineEnd : std::string_view(";");
  }
  line += item;
  // The limit covers the whole entry with its line breaks and may fall inside an item. Once it is
  // reached, further items leave the text unchanged.
  if (line.size() > kDegreeLineCut) line.resize(kDegreeLineCut);
}

int DegreeOfLongitude(double longitude) {
  const int degree = static_cast<int>(std::floor(Reduce360(longitude)));
  // The result is used as an array index, so a value outside the table goes to row 0; a longitude
  // that rounds up to 360 belongs there anyway. Otherwise the fraction is dropped: 10.5 is in
  // degree 10.
  return degree >= kDegreeLineCount || degree < 0 ? 0 : degree;
}

MatrixDegrees StateMatrixOf(const Chart& natal) {
  MatrixDegrees degrees;
  for (ObjectId n : kAllObjects) {
    if (!Takes(natal, n)) continue;
    const double longitude = natal.positions[n].degrees();
    AddItem(degrees, {MatrixItem::Kind::kObject, n, n, 0, longitude});
    // The object itself is entered before its points, and objects that are not in kPointObjects
    // are listed by their place alone.
    if (GetsAspectPoints(n)) AddAspectPoints(degrees, n, longitude);
  }
  for (int i = 0; i < Index(kLastMidpointObject); ++i) {
    // Starting at i + 1 takes each pair once and never pairs an object with itself.
    for (int j = i + 1; j <= Index(kLastMidpointObject); ++j) {
      const ObjectId a = ObjectAt(i);
      const ObjectId b = ObjectAt(j);
      if (!Takes(natal, a) || !Takes(natal, b)) continue;
      // One longitude is entered for a pair; the point opposite to it gets no item of its own.
      const double midpoint = Midpoint(natal.positions[a].degrees(), natal.positions[b].degrees());
      AddItem(degrees, {MatrixItem::Kind::kMidpoint, a, b, 0, midpoint});
    }
  }
  return degrees;
}

std::string MatrixItemText(const MatrixItem& item) {
  switch (item.kind) {
    case MatrixItem::Kind::kObject: return "0-" + Code(item.object);
    case MatrixItem::Kind::kAspectPoint: return std::string(AspectPrefix(item.aspect)) + "-" + Code(item.object);
    case MatrixItem::Kind::kMidpoint: return Code(item.object) + "*" + Code(item.other);
  }
  // Reached only by a kind outside the enumeration, as each named kind returns above.
  return {};
}

DegreeLines DegreeLinesOf(const MatrixDegrees& degrees) {
  DegreeLines lines;
  // Midpoints were added after everything else, so they stand at the end of a line and are the
  // first to go when it is cut.
  for (std::size_t d = 0; d < degrees.size(); ++d)
    for (const MatrixItem& item : degrees[d]) AppendDegreeItem(lines[d], MatrixItemText(item));
  return lines;
}

DegreeLines StateMatrixDegreeLines(const Chart& natal) { return DegreeLinesOf(StateMatrixOf(natal)); }

// Stops at the first write the sink refuses and returns false, leaving what was already written in
// place. The printer start code goes only to a printer; a file begins with the header.
bool WriteStateMatrix(const Chart& natal, const DegreeLines& lines, StateMatrixTarget target, ByteSink& sink,
                      ReportHost& host) {
  if (target == StateMatrixTarget::kPrinter && !sink.Write(std::string_view{kPrinterStart})) return false;
  if (!sink.Write(HeaderLines(natal))) return false;
  for (int pair = 1; pair <= 6; ++pair) {
    if (!sink.Write(SignPair(lines, pair))) return false;
    // Pages change after pairs 2 and 4, which gives three pages of two pairs each. Nothing follows
    // pair 6, so the output does not end with a page change.
    if (pair != 2 && pair != 4) continue;
    if (target == StateMatrixTarget::kFile) {
      if (!sink.Write(PageEnd())) return false;
    } else {
      host.WaitForPaperChange();
    }
  }
  return true;
}

std::string StateMatrixFileName(std::string_view buffer_directory, std::string_view natal_name) {
  return BufferFileName(buffer_directory, natal_name, "grd");
}

namespace {

// The buffer directory with "/" between its parts and at its end.
std::string BufferDirectory(std::string_view buffer_directory) {
  std::string directory(buffer_directory);
  for (char& c : directory)
    if (c == '\\') c = '/';
  // An empty directory stays empty: adding "/" would turn a relative file name into one at the
  // root.
  if (!directory.empty() && directory.back() != '/') directory += '/';
  return directory;
}

// CP866 letters: Cyrillic А..п (80h..AFh), р..я (E0h..EFh), Ё ё (F0h, F1h).
bool KeptInFileName(unsigned char c) {
  // Dot, slash, backslash, colon and blank are not in the set, so a chart name can add neither a
  // directory nor an extension to the file name.
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_') return true;
  return (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF1);
}

}  // namespace

std::string SafeFileStem(std::string_view chart_name, std::string_view when_empty) {
  constexpr std::size_t kStemMax = 64;
  std::string stem;
  // One character is written for each one read, so the stem is as long as the name, up to 64: "A.B
  // 1" becomes "A_B_1". Only an empty name takes the replacement.
  for (const char c : chart_name.substr(0, kStemMax)) stem += KeptInFileName(static_cast<unsigned char>(c)) ? c : '_';
  return stem.empty() ? std::string(when_empty) : stem;
}

// Keeps what BufferFileName drops: "Chart.second" gives the stem "Chart_second" here and "Chart"
// there.
std::string BufferFileOfWholeName(std::string_view buffer_directory, std::string_view chart_name,
                                  std::string_view extension) {
  return BufferDirectory(buffer_directory) + SafeFileStem(chart_name, "NonName") + "." + std::string(extension);
}

std::string BufferFileName(std::string_view buffer_directory, std::string_view chart_name, std::string_view extension) {
  std::string directory = BufferDirectory(buffer_directory);

  // Only the part before the first dot is used; without a dot, find returns npos and the whole
  // name is taken.
  std::string name = PrintableText(chart_name.substr(0, chart_name.find('.')));
  for (char& c : name)
    if (c == '\\' || c == '/' || c == ':') c = '_';
  name = CutTo(name, 8);
  // Tested after the cuts, because a name that begins with a dot has nothing before it even though
  // it was not empty.
  if (name.empty()) name = "NonName";
  return directory + name + "." + std::string(extension);
}

}  // namespace radix
