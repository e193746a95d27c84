/*
 * Walks a stream of printer commands from start to end, moving a print head and handing dots and
 * text runs to a sink. Run calls Step until the bytes end, a command is cut off or the page bound
 * is passed; Step sends ESC sequences to Escape, which picks a handler by the command letter. A
 * command's bytes are checked to be there before they are read, and at_ then moves past them. Text
 * gathers in one open run until FlushRun delivers it. The two-pass InterpretStream runs a fresh
 * interpreter for each pass.
 */
#include "escp/interpreter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "escp/commands.h"
#include "escp/notes.h"
#include "escp/skipped_commands.h"

namespace radix::escp {

namespace {

constexpr unsigned char kEsc = kEscape;
constexpr int kTabWidth = 8 * kCellWidth;
constexpr int kEmphasisOffset = kUnitsAcrossPerInch / 120;
// Without a page length a form feed still needs a form to advance by.
constexpr std::int64_t kFormLengthOfStrip = kPageLength11;

// Units across per column of graphics mode 0..7.
constexpr std::array<int, 8> kColumnStep = {12, 6, 6, 3, 9, 10, 8, 5};

// Where the print head is and what it is set to.
struct Head {
  std::int64_t x = 0;  // 1/720 inch from the left end of the line
  std::int64_t y = 0;  // 1/216 inch down the strip, the top pin
  std::int64_t line_spacing = kDefaultLineSpacing;
  bool emphasized = false;
  std::array<int, 4> mode_of_klyz = {0, 1, 2, 3};  // ESC K, L, Y, Z
};

std::string LineName(int width) {
  return width == kNarrowLineWidth ? "8-inch" : width == kWideLineWidth ? "13.6-inch" : "print";
}

// Takes nothing: the first pass only measures the layout.
class NoSink final : public PrintoutSink {
 public:
  void Start(const Printout&) override {}
  void AddStrike(const Strike&) override {}
  void AddText(const TextRun&) override {}
  void Finish() override {}
};

// Keeps everything, for a Printout.
class CollectingSink final : public PrintoutSink {
 public:
  void Start(const Printout&) override {}
  void AddStrike(const Strike& strike) override { strikes.push_back(strike); }
  void AddText(const TextRun& text) override { texts.push_back(text); }
  void Finish() override {}
  std::vector<Strike> strikes;
  std::vector<TextRun> texts;
};

// One reading of one stream. Run moves the result out of the object, so it is called once, and
// Rightmost has its answer only after that.
class Interpreter {
 public:
  // Negative options count as 0, which for the bounds means no bound. The margin is held to half a
  // page, so a page length must be settled first: page_length_ has to stay declared above margin_
  // and keep_lines_, which are computed from it.
  Interpreter(std::string_view bytes, const InterpretOptions& options, int line_width, PrintoutSink& sink)
      : bytes_(bytes),
        page_length_(std::max<std::int64_t>(0, options.page_length)),
        margin_(std::clamp<std::int64_t>(options.top_margin, 0, page_length_ ? page_length_ / 2 : kPageLength11)),
        keep_lines_(options.keep_lines_whole && page_length_ > 0),
        max_pages_(std::max<std::int64_t>(0, options.max_pages)),
        max_characters_(std::max<std::int64_t>(0, options.max_characters_per_page)),
        width_(line_width),
        sink_(sink) {
    head_.y = margin_;
  }

  // The layout (strikes and texts went to the sink).
  Printout Run();
  // The rightmost point printed, past the last dot or character.
  std::int64_t Rightmost() const { return rightmost_; }

 private:
  bool Step();  // false at a command cut off by the end
  bool Escape();
  bool WithoutParameters(unsigned char c);  // false: not one of them
  void WithParameters(unsigned char c);
  bool Graphics(std::size_t header, int mode);
  bool Skip();
  void Character(unsigned char c);
  void Strike(std::int64_t x, std::int64_t y);
  void FlushRun();
  // The open run goes to the sink before the head leaves its line, which keeps the sink's order
  // down the paper. A move by nothing, such as ESC J 0, leaves the run open so that text can go on
  // in it.
  void MoveDown(std::int64_t strip_y) {
    if (strip_y == head_.y) return;
    FlushRun();
    head_.y = strip_y;
  }
  void Feed(std::int64_t units) { MoveDown(head_.y + units); }
  // Before a line `extent` units tall prints at the head: where a person
  // feeding the paper would put it.
  void PlaceLine(std::int64_t extent);
  bool PastLastPage() const { return max_pages_ && PageOf(head_.y) > max_pages_; }
  void NextLine() {
    Feed(head_.line_spacing);
    head_.x = 0;
  }
  void NextPage();
  // Pages count from 1: with a page length of 2376, strip position 2375 is on page 1 and 2376 is
  // at 0 on page 2.
  std::int64_t PageOf(std::int64_t strip_y) const { return page_length_ ? strip_y / page_length_ + 1 : 1; }
  std::int64_t OnPage(std::int64_t strip_y) const { return page_length_ ? strip_y % page_length_ : strip_y; }
  // The subtraction cannot wrap, because at_ moves only over bytes known to be there and so never
  // passes the size.
  bool Has(std::size_t count) const { return bytes_.size() - at_ >= count; }
  // Counts from the command's ESC at 0. The caller must have asked Has first; the cast keeps bytes
  // from 80h up from turning negative.
  unsigned Byte(std::size_t k) const { return static_cast<unsigned char>(bytes_[at_ + k]); }
  void CutOff(const std::string& name, std::size_t needed);

  std::string_view bytes_;
  std::int64_t page_length_;
  std::int64_t margin_;
  bool keep_lines_;
  std::int64_t max_pages_;
  std::int64_t max_characters_;
  int width_;
  PrintoutSink& sink_;
  std::int64_t rightmost_ = 0;
  // Starts at 0, which is no page, so the first run resets the count.
  std::int64_t characters_page_ = 0;  // the page the count is of
  std::int64_t characters_ = 0;
  std::size_t at_ = 0;
  Head head_;
  Printout out_;
  NoteBook notes_;

  // The run of text being gathered.
  bool run_open_ = false;
  TextRun run_;
  // Kept beside run_.y, which is relative to the page: the same height on two pages must not look
  // like one line.
  std::int64_t run_strip_y_ = 0;
  // Where the next character must stand to join the run; any jump across starts a new one.
  std::int64_t run_end_ = 0;
  bool run_emphasized_ = false;
};

// The page bound is tested before each command, so a feed past the last page ends the reading at
// the next byte. The last run has no move after it to flush it, hence the call after the loop. An
// empty stream still gives one page.
Printout Interpreter::Run() {
  out_.page_length = page_length_;
  out_.page_count = 1;
  while (at_ < bytes_.size()) {
    if (PastLastPage()) {
      notes_.Add("page bound", at_,
                 "the printout goes on past page " + std::to_string(max_pages_) +
                     ", the most pages rendered; the rest of the stream is not read");
      break;
    }
    if (!Step()) break;
  }
  FlushRun();
  out_.notes = notes_.Lines();
  return std::move(out_);
}

// at_ is still at the start of the command here, so the note names that byte. Callers return false
// afterwards, which ends the reading.
void Interpreter::CutOff(const std::string& name, std::size_t needed) {
  notes_.Add("cut off", at_,
             name + " is cut off by the end of the stream (" + std::to_string(needed) + " bytes, " +
                 std::to_string(bytes_.size() - at_) + " there); nothing of it is printed");
}

bool Interpreter::Step() {
  const unsigned char c = static_cast<unsigned char>(bytes_[at_]);
  // Escape moves at_ itself; every other byte takes the single step at the end of this function.
  if (c == kEsc) return Escape();
  switch (c) {
    case '\r': head_.x = 0; break;
    case '\n': case 0x0B: NextLine(); break;
    case '\f': NextPage(); break;
    // The open run is kept, but the head now stands before run_end_, so the next character starts
    // a new run over the old one.
    case '\b': head_.x = std::max<std::int64_t>(0, head_.x - kCellWidth); break;
    case '\t': {
      // From exactly on a stop the head goes to the next one: with cells of 72 units, x = 100 goes
      // to 576 and x = 576 to 1152. When the stop is not within the line, the head stays put.
      const std::int64_t tab = (head_.x / kTabWidth + 1) * kTabWidth;
      if (tab < width_) head_.x = tab;
      break;
    }
    case 0x0E: case 0x0F: case 0x12: case 0x14: {
      char text[64];
      std::snprintf(text, sizeof text, "control code %02Xh (a character width) is not rendered", c);
      // The text is its own key, so each of the four codes is counted separately.
      notes_.Add(text, at_, text);
      break;
    }
    default:
      if (c >= 0x20 && c != 0x7F) Character(c);
      break;  // the other control codes do nothing here
  }
  ++at_;
  return true;
}

bool Interpreter::Escape() {
  if (!Has(2)) {
    CutOff("ESC", 2);
    return false;
  }
  const unsigned char c = static_cast<unsigned char>(Byte(1));
  if (WithoutParameters(c)) {
    at_ += 2;
    return true;
  }
  const auto in = [c](std::string_view set) { return set.find(static_cast<char>(c)) != std::string_view::npos; };
  // For graphics this is only the header, up to the column count; Graphics checks the data after
  // it. Length 0 marks a letter handled nowhere here, which Skip measures.
  const std::size_t length = c == kBitImageLetter ? 5 : in("3AJ!") ? 3 : in("$\\?KLYZ") ? 4 : 0;
  if (length == 0) return Skip();
  if (!Has(length)) {
    CutOff(CommandName(c), length);
    return false;
  }
  if (c == kBitImageLetter) return Graphics(5, static_cast<int>(Byte(2)));
  if (in("KLYZ")) return Graphics(4, head_.mode_of_klyz[std::string_view("KLYZ").find(static_cast<char>(c))]);
  WithParameters(c);
  at_ += length;
  return true;
}

bool Interpreter::WithoutParameters(unsigned char c) {
  switch (c) {
    case '0': head_.line_spacing = 27; return true;
    case '1': head_.line_spacing = 21; return true;
    case kSixLinesPerInchLetter: head_.line_spacing = kDefaultLineSpacing; return true;
    case 'E': head_.emphasized = true; return true;
    case 'F': head_.emphasized = false; return true;
    case '@': {
      // Only the settings are taken from the fresh head. Its y must not be, since that would move
      // the paper back up and break the downward order the sink relies on.
      const Head fresh;
      head_.line_spacing = fresh.line_spacing;
      head_.emphasized = fresh.emphasized;
      head_.mode_of_klyz = fresh.mode_of_klyz;
      head_.x = 0;
      return true;
    }
    default:
      return false;
  }
}

// ESC 3, A, J, ! (one parameter) and ESC $, \, ? (two), all there.
void Interpreter::WithParameters(unsigned char c) {
  const unsigned n = Byte(2);
  // Read only by the two-parameter commands: a one-parameter command may be
  // the last bytes of the stream.
  const auto pair = [this] { return Byte(2) + 256u * Byte(3); };
  switch (c) {
    case kLineSpacing216Letter: head_.line_spacing = n; break;
    case 'A': head_.line_spacing = kPinPitch * n; break;
    // Feeds at once and leaves x alone, unlike a line feed.
    case 'J': Feed(n); break;
    case '!':
      head_.emphasized = (n & 0x08) != 0;
      if (n & ~0x08u) notes_.Add("ESC ! widths", at_, "ESC ! with a character width or style is rendered only for emphasis");
      break;
    // Units of 1/60 inch: a value of 60 gives 720, one inch from the left end. The head may land
    // past the right end; Character and Graphics do the dropping.
    case '$': head_.x = 12 * static_cast<std::int64_t>(pair()); break;
    case '\\':
      // The pair is a signed 16-bit number, so the bytes F6h FFh mean -10 and move the head 60
      // units left, stopping at 0.
      head_.x = std::max<std::int64_t>(0, head_.x + 6 * static_cast<std::int64_t>(static_cast<std::int16_t>(pair())));
      break;
    case '?': {
      // The first parameter is itself a command letter. Only modes below 8 are stored, so ESC K,
      // L, Y and Z can always index kColumnStep.
      const std::size_t which = std::string_view("KLYZ").find(static_cast<char>(n));
      if (which != std::string_view::npos && Byte(3) < kColumnStep.size())
        head_.mode_of_klyz[which] = static_cast<int>(Byte(3));
      else
        notes_.Add("ESC ? other", at_, "ESC ? with a command or mode this printer lacks is ignored");
      break;
    }
    default:
      break;
  }
}

// The graphics command at at_: `header` bytes, the last two the column count.
bool Interpreter::Graphics(std::size_t header, int mode) {
  // Escape has made sure of the header, so the count can be read before the data is known to be
  // there.
  const std::size_t columns = Byte(header - 2) + 256u * Byte(header - 1);
  const bool known = mode >= 0 && mode < static_cast<int>(kColumnStep.size());
  // Modes of 24-pin printers send three or six bytes a column.
  const std::size_t per_column = known ? 1 : (mode >= 32 && mode < 64) ? 3 : (mode >= 64) ? 6 : 1;
  // Even a mode that is not drawn needs its true length, or its data would be read as text and
  // commands: mode 33 with 100 columns takes 5 + 300 bytes.
  const std::size_t length = header + columns * per_column;
  const std::string name = CommandName(Byte(1));
  if (!Has(length)) {
    CutOff(name, length);
    return false;
  }
  if (!known) {
    notes_.Add(name + " mode " + std::to_string(mode), at_,
               name + " mode " + std::to_string(mode) + " is not a 9-pin density; its " + std::to_string(length) +
                   " bytes are skipped");
    at_ += length;
    return true;
  }
  const int step = kColumnStep[static_cast<std::size_t>(mode)];
  unsigned pins = 0;
  // All columns are merged to find the lowest pin used. Bit 7 is pin 0, so E0h reaches pin 2 and
  // the line is 3 * 2 + 2 = 8 units tall. With no pin set nothing prints, and the paper is not
  // moved.
  for (std::size_t k = 0; k < columns; ++k) pins |= Byte(header + k);
  if (pins != 0) {
    int lowest = 7;
    while (!(pins & (0x80u >> lowest))) --lowest;
    // Text gathered so far must reach the sink before the strikes of this command.
    FlushRun();
    PlaceLine(kPinPitch * lowest + 2);
  }
  bool dropped = false;
  for (std::size_t k = 0; k < columns; ++k) {
    const unsigned column = Byte(header + k);
    if (column == 0) continue;
    const std::int64_t x = head_.x + static_cast<std::int64_t>(k) * step;
    if (x >= width_) {
      dropped = true;
      continue;
    }
    for (int pin = 0; pin < 8; ++pin)
      if (column & (0x80u >> pin)) Strike(x, head_.y + kPinPitch * pin);
  }
  if (dropped)
    notes_.Add("graphics dropped", at_, "graphics past the right end of the " + LineName(width_) + " line are dropped");
  // Blank and dropped columns count too: 120 columns in mode 1 move the head 720 units, one inch.
  head_.x += static_cast<std::int64_t>(columns) * step;
  at_ += length;
  return true;
}

bool Interpreter::Skip() {
  // The measure sees the stream from the ESC on. Its length must be above 0, or Run would meet the
  // same byte again.
  const SkippedCommand command = MeasureSkippedCommand(bytes_.substr(at_));
  if (!Has(command.length)) {
    CutOff(command.name, command.length);
    return false;
  }
  notes_.Add(command.name, at_,
             command.known ? command.name + " is not rendered; its " + std::to_string(command.length) +
                                 " bytes are skipped"
                           : command.name + " is no command of this printer; 2 bytes are skipped");
  at_ += command.length;
  return true;
}

void Interpreter::PlaceLine(std::int64_t extent) {
  // A line too tall to fit below the margin of any page is left where it is, since moving it would
  // not keep it whole.
  if (!keep_lines_ || margin_ + extent > page_length_) return;
  const std::int64_t top = head_.y - OnPage(head_.y);
  if (OnPage(head_.y) < margin_)
    MoveDown(top + margin_);
  else if (OnPage(head_.y) + extent > page_length_)
    MoveDown(top + page_length_ + margin_);
}

void Interpreter::Strike(std::int64_t x, std::int64_t strip_y) {
  // The page is that of this pin, not of the head. With pages of 2376 and the head at 2370, pin 2
  // lands at 2376, the top of the next page.
  const std::int64_t page = PageOf(strip_y);
  if (max_pages_ && page > max_pages_) return;
  sink_.AddStrike({page, x, OnPage(strip_y)});
  out_.printed = true;
  out_.page_count = std::max(out_.page_count, page);
  out_.strip_bottom = std::max(out_.strip_bottom, strip_y + 2);
  rightmost_ = std::max(rightmost_, x + 1);
}

void Interpreter::Character(unsigned char c) {
  const std::int64_t x = head_.x;
  // The head moves before anything is decided, so a blank or a dropped character still takes up
  // its cell.
  head_.x += kCellWidth;
  const bool continues = run_open_ && x == run_end_ && head_.y == run_strip_y_;
  // A blank inside a run is kept as a gap between words but never opens a run. It is neither
  // counted nor checked against the width, and FlushRun trims it if nothing follows.
  if (c == ' ') {
    if (continues) {
      run_.text += ' ';
      run_end_ += kCellWidth;
    }
    return;
  }
  if (x + kCellWidth > width_) {
    notes_.Add("text dropped", at_, "text past the right end of the " + LineName(width_) + " line is dropped");
    return;
  }
  if (!continues || head_.emphasized != run_emphasized_) {
    FlushRun();
    // Must come before the run is opened, because it may move the head and the run records the
    // head's page and height.
    PlaceLine(kTextLineExtent);
    // PlaceLine may have carried the line over the page bound; the character is dropped and Run
    // reads no further.
    if (PastLastPage()) return;
    if (max_characters_) {
      if (PageOf(head_.y) != characters_page_) {
        characters_page_ = PageOf(head_.y);
        characters_ = 0;
      }
    }
    run_open_ = true;
    run_ = TextRun{PageOf(head_.y), x, OnPage(head_.y), {}, false};
    run_strip_y_ = head_.y;
    run_emphasized_ = head_.emphasized;
  }
  // With a bound of 3 the fourth character is the first one dropped. run_end_ stays behind, so
  // later characters open runs that remain empty and FlushRun discards them.
  if (max_characters_ && ++characters_ > max_characters_) {
    notes_.Add("characters bound", at_,
               "a page holds more than " + std::to_string(max_characters_) +
                   " characters; the rest of that page's text is dropped");
    return;
  }
  run_.text += static_cast<char>(c);
  run_end_ = x + kCellWidth;
}

void Interpreter::FlushRun() {
  if (!run_open_) return;
  run_open_ = false;
  // For a run of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  run_.text.erase(run_.text.find_last_not_of(' ') + 1);
  if (run_.text.empty()) return;
  out_.printed = true;
  out_.page_count = std::max(out_.page_count, run_.page);
  out_.strip_bottom = std::max(out_.strip_bottom, run_strip_y_ + kTextLineExtent);
  rightmost_ = std::max(rightmost_, run_.x + kCellWidth * static_cast<std::int64_t>(run_.text.size()));
  sink_.AddText(run_);
  if (run_emphasized_) {
    // The same text goes out again 1/120 inch to the right, flagged so that a renderer can tell it
    // from the first strike. Changing run_ is harmless because the next run replaces it.
    run_.x += kEmphasisOffset;
    run_.second_strike = true;
    sink_.AddText(run_);
  }
}

void Interpreter::NextPage() {
  const std::int64_t form = page_length_ ? page_length_ : kFormLengthOfStrip;
  // Goes to the following form wherever the head stands on this one: with a form of 2376 and a
  // margin of 36, both 36 and 2300 lead to 2412.
  MoveDown((head_.y / form + 1) * form + margin_);
  head_.x = 0;
}

}  // namespace

namespace {

// The paper the options ask for, or the narrower one that holds what is
// printed: the wide line drops nothing that the narrow one would keep, so
// the same strikes stand on the narrow paper.
Paper PaperOf(const InterpretOptions& options, std::int64_t rightmost) {
  if (options.paper == PaperChoice::kNarrow) return Paper::kNarrow;
  if (options.paper == PaperChoice::kWide) return Paper::kWide;
  // The rightmost point is one past the print, so being equal to the width still fits.
  return rightmost <= kNarrowLineWidth ? Paper::kNarrow : Paper::kWide;
}

// When the paper is left open the stream is read at the wide width, so that PaperOf can see
// whether anything passes the narrow one.
int LineWidthOf(const InterpretOptions& options) {
  return options.paper == PaperChoice::kNarrow ? kNarrowLineWidth : kWideLineWidth;
}

}  // namespace

Printout InterpretStream(std::string_view bytes, const InterpretOptions& options) {
  CollectingSink collected;
  Interpreter interpreter(bytes, options, LineWidthOf(options), collected);
  // Run has to finish before the rightmost point is asked for and the collected vectors are moved
  // out.
  Printout printout = interpreter.Run();
  printout.paper = PaperOf(options, interpreter.Rightmost());
  printout.strikes = std::move(collected.strikes);
  printout.texts = std::move(collected.texts);
  return printout;
}

Printout InterpretLayout(std::string_view bytes, const InterpretOptions& options) {
  NoSink nothing;
  Interpreter measure(bytes, options, LineWidthOf(options), nothing);
  Printout layout = measure.Run();
  layout.paper = PaperOf(options, measure.Rightmost());
  return layout;
}

// The layout must come from the same bytes and options, or it would not match what the sink
// receives. This pass builds the layout again, and that result is dropped.
void InterpretInto(std::string_view bytes, const InterpretOptions& options, const Printout& layout,
                   PrintoutSink& sink) {
  sink.Start(layout);
  Interpreter(bytes, options, LineWidthOf(options), sink).Run();
  sink.Finish();
}

Printout InterpretStream(std::string_view bytes, const InterpretOptions& options, PrintoutSink& sink) {
  Printout layout = InterpretLayout(bytes, options);
  InterpretInto(bytes, options, layout, sink);
  return layout;
}

int PrintLineWidth(Paper paper) { return paper == Paper::kNarrow ? kNarrowLineWidth : kWideLineWidth; }

double PaperWidthInches(Paper paper) { return paper == Paper::kNarrow ? 8.5 : 15.0; }

}  // namespace radix::escp
