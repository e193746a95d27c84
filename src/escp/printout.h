// A printout: what a 9-pin ESC/P printer of the Epson FX class puts on
// fanfold paper for a byte stream: pin strikes and runs of text, each placed
// on a page. The interpreter (escp/interpreter.h) makes it; the renderers
// (escp/render.h) and the strike list (escp/strike_list.h) read it.
//
// Positions are whole numbers so that every printer command is exact:
//   x  in 1/720 inch from the left end of the print line (720 is a multiple
//      of every graphics density: 60, 72, 80, 90, 120, 144, 240 dots an inch);
//   y  in 1/216 inch from the top of the page (the finest paper feed), to
//      the centre of a dot, or to the top pin of a text line.
// The pins are 1/72 inch (3 units) apart; the top pin of the first line the
// stream prints is at y = 0 of page 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace radix::escp {

inline constexpr int kUnitsAcrossPerInch = 720;
inline constexpr int kUnitsDownPerInch = 216;
inline constexpr int kPinPitch = 3;        // 1/72 inch between pins
inline constexpr int kCellWidth = 72;      // 10 characters an inch
inline constexpr int kDefaultLineSpacing = 36;  // 1/6 inch

// Fanfold paper: 8.5 inches wide with an 8-inch print line, or 15 inches
// wide with a 13.6-inch line.
enum class Paper { kNarrow, kWide };
enum class PaperChoice { kAuto, kNarrow, kWide };

inline constexpr int kNarrowLineWidth = 8 * kUnitsAcrossPerInch;    // 5760
inline constexpr int kWideLineWidth = 136 * kUnitsAcrossPerInch / 10;  // 9792
int PrintLineWidth(Paper paper);      // in 1/720 inch
double PaperWidthInches(Paper paper);  // 8.5 or 15

// Page lengths in 1/216 inch; 0 is one continuous strip.
inline constexpr int kPageLength11 = 11 * kUnitsDownPerInch;  // 2376
inline constexpr int kPageLength12 = 12 * kUnitsDownPerInch;  // 2592

struct InterpretOptions {
  PaperChoice paper = PaperChoice::kAuto;
  std::int64_t page_length = kPageLength11;
  // Kept free at the top of every page, in 1/216 inch: the first line
  // prints this far down page 1, and a form feed goes this far down the
  // next page.
  std::int64_t top_margin = 0;
  // As a person feeding the paper would: a line that would cross the
  // perforation, or start above the top margin of a page, starts at the top
  // margin of the page instead, and what follows moves with it (pages only,
  // not one strip).
  bool keep_lines_whole = false;
  // Nothing past this page is placed (0: no bound); a note says so.
  std::int64_t max_pages = 0;
  // At most this many characters on one page (0: no bound); the rest are
  // dropped, with a note.
  std::int64_t max_characters_per_page = 0;
};

// A whole line whose top pin is at y covers y to y + this: its characters
// (the strikes of a band cover 3 units a pin below the top one, and 2 more).
inline constexpr int kTextLineExtent = 8 * kPinPitch + 2;

// One pin striking the paper: the centre of its dot.
struct Strike {
  std::int64_t page = 1;
  std::int64_t x = 0;
  std::int64_t y = 0;
};

// Characters printed side by side on one line, cells of 72 units from x.
// Blanks inside the run are kept; a run neither starts nor ends with one.
// `second_strike` marks the second pass of emphasized text, 1/120 inch to
// the right of the first.
struct TextRun {
  std::int64_t page = 1;
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::string text;  // CP866
  bool second_strike = false;
};

struct Printout {
  Paper paper = Paper::kNarrow;
  std::int64_t page_length = kPageLength11;  // 0: one continuous strip
  std::int64_t page_count = 1;  // up to the last page anything is printed on
  // The lowest point printed on, in 1/216 inch down the strip (the bottom
  // of the lowest dot or text cell); 0 when nothing is printed.
  std::int64_t strip_bottom = 0;
  bool printed = false;  // anything struck or printed at all
  std::vector<Strike> strikes;  // in the order the stream prints them
  std::vector<TextRun> texts;   // likewise
  // What the printout does not show of the stream: each command that was
  // skipped (once per command, with how often), a command cut off by the
  // end of the stream, what was dropped past the right edge.
  std::vector<std::string> notes;
};

// What takes a printout as the interpreter makes it, page by page: first
// the layout (a Printout without strikes and texts), then the strikes and
// the text runs in the order the stream prints them, never going back to an
// earlier page (the paper only moves forward), then Finish.
class PrintoutSink {
 public:
  virtual ~PrintoutSink() = default;
  virtual void Start(const Printout& layout) = 0;
  virtual void AddStrike(const Strike& strike) = 0;
  virtual void AddText(const TextRun& text) = 0;
  virtual void Finish() = 0;
};

}  // namespace radix::escp
