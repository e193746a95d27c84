// The state matrix ("МАТРИЦА СОСТОЯНИЯ"): for each of the 360 degrees of the
// zodiac, the natal objects that stand there, the aspect points of natal
// objects that fall there and the midpoints of pairs of planets. It is
// written as six pages of two sign columns side by side, to the printer or
// to a text file (CP866, lines ended by CR LF).
//
// The matrix is its data first, the items of every degree (StateMatrixOf),
// then their text (the degree lines) and the pages. Building both is pure;
// writing goes to a ByteSink and asks
// the ReportHost for the paper change between printer pages. Objects that are
// switched off, and objects the chart could not compute (houses at a polar
// latitude, Pluto before its limit), give no items at all.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_record.h"
#include "ephemeris/chart_driver.h"
#include "reports/report_io.h"

namespace radix {

inline constexpr int kDegreeLineCount = 360;
// A degree line starts a new output line before an item that would make its
// last line longer than this, and is never longer than the cut.
inline constexpr std::size_t kDegreeLineWrap = 80;
inline constexpr std::size_t kDegreeLineCut = 120;

using DegreeLines = std::array<std::string, kDegreeLineCount>;

// What stands at a degree: a natal object, an aspect point of one (where a
// body would make the aspect to it) or the midpoint of two.
struct MatrixItem {
  enum class Kind { kObject, kAspectPoint, kMidpoint };
  Kind kind = Kind::kObject;
  ObjectId object = kSun;
  ObjectId other = kSun;  // the midpoint's second object
  int aspect = 0;         // the aspect point's aspect number
  double longitude = 0.0;  // where it falls, degrees [0, 360)
};
// The items of each degree 0..359, in the order they are listed.
using MatrixDegrees = std::array<std::vector<MatrixItem>, kDegreeLineCount>;

// The items of a computed natal chart: for every object switched on, the
// object at its degree; for the objects that get aspect points (Sun to
// Ascendant, Zenith, ascending node, cusps 2, 3, 5, 6) the points of the
// aspects 60° to 40° and the two antiscia, in catalogue order; then the
// midpoints of every pair of Sun to Ascendant. The opposition is one point
// for every object (λ + 180 and λ − 180 are the same place).
MatrixDegrees StateMatrixOf(const Chart& natal);

// An item's text (CP866): "0-CODE", "60-CODE" ("Антис.-CODE"), "CODE*CODE",
// the codes trimmed.
std::string MatrixItemText(const MatrixItem& item);

// The degree lines of the items, each item added with AppendDegreeItem.
DegreeLines DegreeLinesOf(const MatrixDegrees& degrees);

// Adds one item to a degree line: after ";" when the line's last segment
// (the text after its last CR or LF) stays within 80 characters, else after
// CR LF; the first item of a line stands alone. The line is cut at 120.
void AppendDegreeItem(std::string& line, std::string_view item);

// The whole degree (0..359) of a longitude; 360 (a longitude a hair below a
// full turn after reduction) is degree 0.
int DegreeOfLongitude(double longitude);

// The degree lines of a computed natal chart: DegreeLinesOf(StateMatrixOf).
DegreeLines StateMatrixDegreeLines(const Chart& natal);

enum class StateMatrixTarget { kPrinter, kFile };

// Writes the matrix of the natal chart: the printer stream starts with ESC 2
// (line spacing 1/6 inch); three header lines (the coordinate line only when
// latitude or longitude is not 0); then six pairs of signs, each a heading
// and thirty degree rows. After the second and fourth pair a file gets a
// form feed line, the printer asks the host for a paper change. Returns
// false when the sink refused bytes; the matrix then ends there.
bool WriteStateMatrix(const Chart& natal, const DegreeLines& lines, StateMatrixTarget target, ByteSink& sink,
                      ReportHost& host);

// A chart's file in the buffer directory: the buffer directory, then the
// chart's name in the 8.3 form, then "." and the extension. The name is one
// file name, never a path: "\", "/", ":" and the control characters
// (00h..1Fh, 7Fh) in it become "_",
// and it ends at its first ".", so ".." cannot climb out of the directory;
// a name that leaves nothing becomes NonName. A buffer directory written the
// DOS way ("OUT\") has its "\" read as "/", and one that does not end with
// "/" gets one. CP866 text: the file system name is its UTF-8 form.
std::string BufferFileName(std::string_view buffer_directory, std::string_view chart_name, std::string_view extension);

// A chart's whole name (CP866) made safe for a file's name: every character
// but Latin and Russian letters, digits, "-" and "_" made "_", at most 64
// characters, `when_empty` for an empty name; so that no name leads out of
// its folder and two names differ as long as their first 64 characters do.
std::string SafeFileStem(std::string_view chart_name, std::string_view when_empty);

// The buffer directory's file of a chart's whole name made safe:
// "<directory><stem>.<extension>" (the wheel of the chart view).
std::string BufferFileOfWholeName(std::string_view buffer_directory, std::string_view chart_name,
                                  std::string_view extension);
// The file the matrix of a chart goes to: the extension "grd" (NonName.grd).
std::string StateMatrixFileName(std::string_view buffer_directory, std::string_view natal_name);

}  // namespace radix
