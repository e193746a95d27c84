// The terminal for people: ncursesw draws the 80 × 25 cells (CP866 shown as
// UTF-8, the attribute byte as colours) at the top left of the terminal; the
// keys are read as raw bytes and turned into BIOS codes by KeyDecoder, so
// what terminfo knows about keys does not matter.
//
// The terminal is given back as it was on Restore (or destruction), on exit,
// and on every signal that would end the program (SIGINT, SIGTERM, SIGHUP,
// SIGPIPE, SIGALRM, SIGUSR1, the faults SIGSEGV, SIGABRT, ... and the
// real-time signals): the restoring bytes are written with
// async-signal-safe calls, then the signal takes its normal course. SIGQUIT
// (Ctrl-\) ends the program as Ctrl-C (SIGINT) does. While the terminal is
// smaller than 80 x 25 every key is dropped. Only one such terminal can be
// open at a time.
//
// Environment: RADIX_KEY_MODES=0 leaves the terminal's extended key modes
// alone (some terminals misbehave with them), RADIX_ESC_DELAY sets the
// escape delay in milliseconds, RADIX_BELL=0 silences the tones.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/key_decoder.h"
#include "kit/terminal.h"

namespace radix::kit {

struct NcursesOptions {
  // How long an Esc waits for the rest of a sequence before it counts as Esc.
  int escape_delay_ms = 25;
  // Ask for the kitty keyboard protocol, xterm's modifyOtherKeys and its
  // metaSendsEscape, so that Ctrl-Enter and the Alt-keys arrive
  // unmistakably; switched back at exit.
  bool key_modes = true;
  // Tones sound as the terminal bell (never waited for).
  bool bell = true;
};

// The options with the environment's word on them (see above). The key
// modes are also left off on the Linux console (TERM=linux), which has none.
NcursesOptions NcursesOptionsFromEnvironment(NcursesOptions options = {});

// Bytes that switch the extended key modes on, and back off.
std::string KeyModesOnBytes();
std::string KeyModesOffBytes();
// What a fatal signal writes to give the terminal back: the key modes off
// (when they were asked for), then the terminal's own strings for plain
// attributes, a normal cursor and leaving the alternate screen (each may be
// empty when the terminal has none).
std::string EmergencyRestoreBytes(bool key_modes, std::string_view attributes_off, std::string_view cursor_normal,
                                  std::string_view exit_alternate_screen);

// How many colours the screen can use: 16 needs 16 colours and 256 pairs,
// 8 needs 8 colours and 64 pairs; otherwise none.
enum class ColourDepth { kNone, kEight, kSixteen };
ColourDepth ColourDepthFor(int colours, int colour_pairs);

// The curses colours of one attribute byte: foreground in the low nibble,
// background in the high one, the blink bit (80h) as a bright background.
// Colour numbers are the curses ones (0 black, 1 red, 2 green, 3 yellow,
// 4 blue, 5 magenta, 6 cyan, 7 white; +8 bright). With 8 colours a bright
// foreground is shown bold and the background loses its brightness; with no
// colours a non-black background is shown reversed.
struct CellColours {
  int foreground = 7;
  int background = 0;
  bool bold = false;
  bool reverse = false;
  int pair = 0;  // curses colour pair: background × depth + foreground
};
CellColours ColoursOfAttribute(std::uint8_t attribute, ColourDepth depth);

// The text shown while the terminal is smaller than 80 × 25 (UTF-8), and
// the line under it: keys do nothing then, but Alt-X ends the program.
inline constexpr std::string_view kTooSmallText = "Нужен терминал не меньше 80×25";
inline constexpr std::string_view kTooSmallLeaveText = "Alt-X - выход из программы";
constexpr bool TerminalFits(int rows, int columns) { return rows >= kScreenRows && columns >= kScreenColumns; }

// Where the terminal is: the descriptors of its input and output and its
// type (nullptr: $TERM). The program uses the defaults; tests give a pty.
struct TerminalLine {
  int input_fd = 0;
  int output_fd = 1;
  const char* type = nullptr;
};

class NcursesTerminal final : public Terminal {
 public:
  // Takes over the terminal; nullptr with a reason (UTF-8) when it cannot
  // (not a terminal, unknown type, another one already open).
  static std::unique_ptr<NcursesTerminal> Open(const NcursesOptions& options, std::string& error,
                                               const TerminalLine& line = {});
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  // Gives the terminal back as it was. Later calls do nothing; after it the
  // object must not be used for output.
  void Restore();

  bool KeyWaiting() override;
  KeyCode ReadKey() override;
  void Show(const CellGrid& cells, const CursorState& cursor) override;
  LocalDateTime Now() override;
  void Sleep(int milliseconds) override;
  void Tone(int hertz, int milliseconds) override;

  // True while the terminal is too small and shows kTooSmallText.
  bool TooSmall() const { return too_small_; }

 private:
  struct Curses;
  explicit NcursesTerminal(const NcursesOptions& options);

  // Reads what the terminal sent, waiting up to timeout_ms (-1: until
  // something comes); handles a resize on the way.
  void Pump(int timeout_ms);
  void HandleResize();
  // Queues decoded keys, unless the terminal is too small: then only Alt-X
  // counts, and it starts the way out (see LeavingKey).
  void Accept(const std::vector<KeyCode>& keys);
  // After Alt-X under the notice: Alt-X and Esc by turns, for ever, so that
  // every window and menu open closes (Esc) and the main screen ends the
  // program (Alt-X), as it does when the screen is seen.
  KeyCode LeavingKey();
  void Redraw();
  void DrawCells(bool all);
  void TerminalGone();

  NcursesOptions options_;
  std::unique_ptr<Curses> curses_;
  KeyDecoder decoder_;
  std::deque<KeyCode> keys_;
  long long last_byte_ms_ = 0;
  CellGrid cells_{};
  CursorState cursor_{};
  CellGrid drawn_{};
  bool drawn_valid_ = false;
  bool too_small_ = false;
  bool leaving_ = false;      // Alt-X came under the notice
  long long leaving_keys_ = 0;
  bool restored_ = true;  // nothing to give back until Open has taken the terminal
};

}  // namespace radix::kit
