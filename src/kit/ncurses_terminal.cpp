#include "kit/ncurses_terminal.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "base/cp866.h"
#include "base/file_error.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace radix::kit {
namespace {

// xterm: save metaSendsEscape and switch it on (xterm's Alt otherwise sets
// the eighth bit, and Alt-X would arrive as "ø"), modifyOtherKeys level 1;
// kitty: push the "disambiguate" flag.
constexpr std::string_view kKeyModesOn = "\x1b[?1036s\x1b[?1036h\x1b[>4;1m\x1b[>1u";
// kitty: pop the flag; xterm: modifyOtherKeys and metaSendsEscape back to
// what they were.
constexpr std::string_view kKeyModesOff = "\x1b[<u\x1b[>4m\x1b[?1036r";

// Signals after which the terminal is given back and the signal goes on:
// every one whose default action ends the program (SIGKILL cannot be
// caught), the real-time ones included. SIGQUIT (Ctrl-\) ends it as Ctrl-C
// does, without a core dump. SIGXFSZ is not one: the program ignores it, so
// a write past the file-size limit fails and is undone (base/signals.h).
std::vector<int> RestoringSignals() {
  std::vector<int> signals = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGABRT, SIGBUS,    SIGFPE,
                              SIGILL,  SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGTRAP, SIGSYS,    SIGXCPU,
                              SIGPROF, SIGVTALRM, SIGIO, SIGPWR,  SIGSTKFLT};
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
  return signals;
}

// What the signal handlers need, filled in while a terminal is open. Signal
// handlers can reach nothing else, so this one block is file-wide; it holds
// only plain data that async-signal-safe calls can use.
struct SignalRescue {
  int output_fd = -1;
  int input_fd = -1;
  int wake_fd = -1;  // the write end of the resize pipe
  termios original{};
  char bytes[512]{};
  std::size_t length = 0;
};
SignalRescue g_rescue;
volatile std::sig_atomic_t g_terminal_open = 0;
volatile std::sig_atomic_t g_rescuing = 0;

void GiveTerminalBack() {
  if (g_rescuing) return;
  g_rescuing = 1;
  std::size_t done = 0;
  while (done < g_rescue.length) {
    ssize_t n = ::write(g_rescue.output_fd, g_rescue.bytes + done, g_rescue.length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::tcsetattr(g_rescue.input_fd, TCSANOW, &g_rescue.original);
}

extern "C" void OnRestoringSignal(int signal_number) {
  if (g_terminal_open) GiveTerminalBack();
  if (signal_number == SIGQUIT) signal_number = SIGINT;  // Ctrl-\ as Ctrl-C
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  ::sigaction(signal_number, &plain, nullptr);
  ::raise(signal_number);  // delivered with its normal effect once this handler returns
}

// A program that calls exit while the terminal is taken still gives it back.
extern "C" void OnExit() {
  if (g_terminal_open) GiveTerminalBack();
}

extern "C" void OnResize(int) {
  int saved = errno;
  if (g_rescue.wake_fd >= 0) {
    char byte = 'w';
    [[maybe_unused]] ssize_t n = ::write(g_rescue.wake_fd, &byte, 1);
  }
  errno = saved;
}

long long MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

std::string_view Capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

bool IsOff(const char* value) {
  if (value == nullptr) return false;
  std::string_view v = value;
  return v == "0" || v == "no" || v == "off" || v == "false";
}

void EnsureUtf8Locale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

NcursesOptions NcursesOptionsFromEnvironment(NcursesOptions options) {
  if (IsOff(std::getenv("RADIX_KEY_MODES"))) options.key_modes = false;
  if (const char* term = std::getenv("TERM"); term != nullptr && std::string_view(term).starts_with("linux"))
    options.key_modes = false;
  if (const char* delay = std::getenv("RADIX_ESC_DELAY"); delay != nullptr && *delay != '\0') {
    char* end = nullptr;
    long ms = std::strtol(delay, &end, 10);
    if (*end == '\0' && ms >= 0 && ms <= 1000) options.escape_delay_ms = static_cast<int>(ms);
  }
  if (IsOff(std::getenv("RADIX_BELL"))) options.bell = false;
  return options;
}

std::string KeyModesOnBytes() { return std::string(kKeyModesOn); }
std::string KeyModesOffBytes() { return std::string(kKeyModesOff); }

std::string EmergencyRestoreBytes(bool key_modes, std::string_view attributes_off, std::string_view cursor_normal,
                                  std::string_view exit_alternate_screen) {
  std::string bytes;
  // The kitty flags belong to the screen they were set on: off before leaving it.
  if (key_modes) bytes += kKeyModesOff;
  bytes += attributes_off;
  bytes += cursor_normal;
  bytes += exit_alternate_screen;
  return bytes;
}

ColourDepth ColourDepthFor(int colours, int colour_pairs) {
  if (colours >= 16 && colour_pairs >= 256) return ColourDepth::kSixteen;
  if (colours >= 8 && colour_pairs >= 64) return ColourDepth::kEight;
  return ColourDepth::kNone;
}

CellColours ColoursOfAttribute(std::uint8_t attribute, ColourDepth depth) {
  // The text-mode colour order (blue, green, cyan, red, ...) in curses numbers.
  constexpr std::array<int, 8> kCursesOf = {0, 4, 2, 6, 1, 5, 3, 7};
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x0F;  // bit 7, the blink bit, makes it bright
  CellColours c;
  switch (depth) {
    case ColourDepth::kSixteen:
      c.foreground = kCursesOf[foreground & 7] + (foreground & 8);
      c.background = kCursesOf[background & 7] + (background & 8);
      c.pair = c.background * 16 + c.foreground;
      break;
    case ColourDepth::kEight:
      c.foreground = kCursesOf[foreground & 7];
      c.background = kCursesOf[background & 7];
      c.bold = (foreground & 8) != 0;
      c.pair = c.background * 8 + c.foreground;
      break;
    case ColourDepth::kNone:
      c.bold = (foreground & 8) != 0;
      c.reverse = (background & 7) != 0;
      break;
  }
  return c;
}

struct NcursesTerminal::Curses {
  SCREEN* screen = nullptr;
  std::FILE* output = nullptr;
  std::FILE* input = nullptr;
  int input_fd = 0;
  int output_fd = 1;
  int wake_read = -1;
  int wake_write = -1;
  termios original{};
  ColourDepth depth = ColourDepth::kNone;
  int cursor_shown = -1;  // what curs_set was last given
  std::vector<int> restoring_signals = RestoringSignals();
  std::vector<struct sigaction> old_actions = std::vector<struct sigaction>(restoring_signals.size());
  struct sigaction old_resize {};
  bool handlers_installed = false;

  void InstallHandlers() {
    struct sigaction action {};
    action.sa_handler = OnRestoringSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < restoring_signals.size(); ++i)
      ::sigaction(restoring_signals[i], &action, &old_actions[i]);
    static const bool exit_hook = std::atexit(OnExit) == 0;
    (void)exit_hook;
    struct sigaction resize {};
    resize.sa_handler = OnResize;
    sigemptyset(&resize.sa_mask);
    resize.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &resize, &old_resize);
    handlers_installed = true;
  }
  void RemoveHandlers() {
    if (!handlers_installed) return;
    for (std::size_t i = 0; i < restoring_signals.size(); ++i)
      ::sigaction(restoring_signals[i], &old_actions[i], nullptr);
    ::sigaction(SIGWINCH, &old_resize, nullptr);
    handlers_installed = false;
  }
  void ShowCursor(int visibility) {
    if (visibility == cursor_shown) return;
    curs_set(visibility);
    cursor_shown = visibility;
  }
};

NcursesTerminal::NcursesTerminal(const NcursesOptions& options)
    : options_(options), curses_(std::make_unique<Curses>()) {}

std::unique_ptr<NcursesTerminal> NcursesTerminal::Open(const NcursesOptions& options, std::string& error,
                                                      const TerminalLine& line) {
  if (g_terminal_open) {
    error = "терминал уже занят";
    return nullptr;
  }
  if (!::isatty(line.input_fd) || !::isatty(line.output_fd)) {
    error = "ввод и вывод должны быть терминалом";
    return nullptr;
  }
  EnsureUtf8Locale();
  std::unique_ptr<NcursesTerminal> terminal(new NcursesTerminal(options));
  Curses& c = *terminal->curses_;
  c.input_fd = line.input_fd;
  c.output_fd = line.output_fd;
  if (::tcgetattr(c.input_fd, &c.original) != 0) {
    error = std::string("терминал не отвечает: ") + SystemReasonText(errno);
    return nullptr;
  }
  int wake[2];
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("нет канала: ") + SystemReasonText(errno);
    return nullptr;
  }
  c.wake_read = wake[0];
  c.wake_write = wake[1];

  // Until terminfo is read, a fatal signal gives back at least the modes.
  g_rescue.output_fd = c.output_fd;
  g_rescue.input_fd = c.input_fd;
  g_rescue.wake_fd = c.wake_write;
  g_rescue.original = c.original;
  g_rescue.length = 0;
  g_rescuing = 0;
  g_terminal_open = 1;
  // Ours before ncurses starts, so it leaves SIGINT, SIGTERM and SIGWINCH to us.
  c.InstallHandlers();

  c.output = ::fdopen(::dup(c.output_fd), "w");
  c.input = ::fdopen(::dup(c.input_fd), "r");
  if (c.output != nullptr && c.input != nullptr) c.screen = newterm(line.type, c.output, c.input);
  if (c.screen == nullptr) {
    error = "неизвестный тип терминала (TERM)";
    if (c.output) std::fclose(c.output);
    if (c.input) std::fclose(c.input);
    c.output = c.input = nullptr;
    c.RemoveHandlers();
    ::close(c.wake_read);
    ::close(c.wake_write);
    g_terminal_open = 0;
    g_rescue.wake_fd = -1;
    return nullptr;
  }
  terminal->restored_ = false;  // from here on there is a terminal to give back
  set_term(c.screen);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  meta(stdscr, TRUE);
  typeahead(-1);
  // Bytes as they are: CR stays CR (Enter) apart from LF (Ctrl-Enter), no
  // flow control on Ctrl-S and Ctrl-Q, Ctrl-Z and Ctrl-V are plain keys.
  // Ctrl-C still interrupts.
  termios modes{};
  if (::tcgetattr(c.input_fd, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
    modes.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);
    modes.c_cc[VSUSP] = _POSIX_VDISABLE;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    ::tcsetattr(c.input_fd, TCSANOW, &modes);
    def_prog_mode();
  }
  if (has_colors()) {
    start_color();
    c.depth = ColourDepthFor(COLORS, COLOR_PAIRS);
  }
  if (c.depth != ColourDepth::kNone) {
    int n = c.depth == ColourDepth::kSixteen ? 16 : 8;
    assume_default_colors(COLOR_BLACK, COLOR_BLACK);  // pair 0: black on black, like attribute 00h
    for (int pair = 1; pair < n * n; ++pair) init_pair(static_cast<short>(pair), static_cast<short>(pair % n),
                                                       static_cast<short>(pair / n));
  }
  std::string rescue = EmergencyRestoreBytes(options.key_modes, Capability("sgr0"), Capability("cnorm"),
                                             Capability("rmcup"));
  if (rescue.size() <= sizeof g_rescue.bytes) {
    std::memcpy(g_rescue.bytes, rescue.data(), rescue.size());
    g_rescue.length = rescue.size();
  }
  // The first refresh enters the alternate screen; the key modes are set on it.
  wrefresh(stdscr);
  if (options.key_modes) WriteAll(c.output_fd, kKeyModesOn);
  terminal->too_small_ = !TerminalFits(LINES, COLS);
  terminal->Redraw();
  return terminal;
}

NcursesTerminal::~NcursesTerminal() { Restore(); }

void NcursesTerminal::Restore() {
  if (restored_) return;
  restored_ = true;
  Curses& c = *curses_;
  if (options_.key_modes) WriteAll(c.output_fd, kKeyModesOff);
  endwin();
  ::tcsetattr(c.input_fd, TCSADRAIN, &c.original);
  delscreen(c.screen);
  c.screen = nullptr;
  std::fclose(c.output);
  std::fclose(c.input);
  c.RemoveHandlers();
  g_terminal_open = 0;
  g_rescue.wake_fd = -1;
  ::close(c.wake_read);
  ::close(c.wake_write);
}

void NcursesTerminal::TerminalGone() {
  // Nothing can be read any more: the end, as when the line hangs up.
  Restore();
  std::signal(SIGHUP, SIG_DFL);
  ::raise(SIGHUP);
  std::_Exit(129);
}

void NcursesTerminal::Pump(int timeout_ms) {
  if (restored_) return;
  Curses& c = *curses_;
  pollfd fds[2] = {{c.input_fd, POLLIN, 0}, {c.wake_read, POLLIN, 0}};
  if (::poll(fds, 2, timeout_ms) <= 0) return;
  if (fds[1].revents & POLLIN) HandleResize();
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buffer[256];
    ssize_t n = ::read(c.input_fd, buffer, sizeof buffer);
    if (n > 0) {
      last_byte_ms_ = MonotonicMilliseconds();
      std::vector<KeyCode> keys;
      for (ssize_t i = 0; i < n; ++i) decoder_.Feed(static_cast<std::uint8_t>(buffer[i]), keys);
      Accept(keys);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      TerminalGone();
    }
  }
}

void NcursesTerminal::Accept(const std::vector<KeyCode>& keys) {
  // While the notice of a too small terminal is up, keys do nothing but
  // Alt-X, which ends the program.
  if (too_small_) {
    if (std::find(keys.begin(), keys.end(), keys::kAltX) != keys.end()) leaving_ = true;
    return;
  }
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

KeyCode NcursesTerminal::LeavingKey() { return leaving_keys_++ % 2 == 0 ? keys::kAltX : keys::kEsc; }

bool NcursesTerminal::KeyWaiting() {
  if (leaving_) return true;
  if (!keys_.empty()) return true;
  Pump(0);
  if (keys_.empty() && decoder_.HoldsEscape() &&
      MonotonicMilliseconds() - last_byte_ms_ >= options_.escape_delay_ms) {
    std::vector<KeyCode> keys;
    decoder_.EscapeDelayPassed(keys);
    Accept(keys);
  }
  return !keys_.empty();
}

KeyCode NcursesTerminal::ReadKey() {
  while (keys_.empty()) {
    if (leaving_) return LeavingKey();
    if (restored_) return keys::kEsc;
    if (decoder_.HoldsEscape()) {
      long long waited = MonotonicMilliseconds() - last_byte_ms_;
      if (waited >= options_.escape_delay_ms) {
        std::vector<KeyCode> keys;
        decoder_.EscapeDelayPassed(keys);
        Accept(keys);
        continue;
      }
      Pump(static_cast<int>(options_.escape_delay_ms - waited));
    } else {
      Pump(-1);
    }
  }
  KeyCode key = keys_.front();
  keys_.pop_front();
  return key;
}

void NcursesTerminal::HandleResize() {
  Curses& c = *curses_;
  char drain[64];
  while (::read(c.wake_read, drain, sizeof drain) > 0) {
  }
  winsize size{};
  if (::ioctl(c.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  too_small_ = !TerminalFits(LINES, COLS);
  if (too_small_) keys_.clear();
  drawn_valid_ = false;
  Redraw();
}

void NcursesTerminal::Redraw() {
  Curses& c = *curses_;
  werase(stdscr);
  clearok(stdscr, TRUE);
  if (too_small_) {
    CellColours plain = ColoursOfAttribute(0x07, c.depth);
    wattr_set(stdscr, plain.reverse ? A_REVERSE : A_NORMAL, static_cast<short>(plain.pair), nullptr);
    std::wstring text;
    std::size_t i = 0;
    while (i < kTooSmallText.size())
      text.push_back(static_cast<wchar_t>(cp866_detail::DecodeUtf8(kTooSmallText.data(), kTooSmallText.size(), i)));
    mvwaddnwstr(stdscr, 0, 0, text.c_str(), std::min<int>(static_cast<int>(text.size()), COLS));
    text.clear();
    i = 0;
    while (i < kTooSmallLeaveText.size())
      text.push_back(
          static_cast<wchar_t>(cp866_detail::DecodeUtf8(kTooSmallLeaveText.data(), kTooSmallLeaveText.size(), i)));
    if (LINES > 1) mvwaddnwstr(stdscr, 1, 0, text.c_str(), std::min<int>(static_cast<int>(text.size()), COLS));
    wattr_set(stdscr, A_NORMAL, 0, nullptr);
    c.ShowCursor(0);
    drawn_valid_ = false;
    wrefresh(stdscr);
    return;
  }
  DrawCells(true);
}

void NcursesTerminal::DrawCells(bool all) {
  Curses& c = *curses_;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      std::size_t i = static_cast<std::size_t>(row * kScreenColumns + column);
      const Cell& cell = cells_[i];
      if (!all && drawn_valid_ && drawn_[i] == cell) continue;
      CellColours colours = ColoursOfAttribute(cell.attribute, c.depth);
      attr_t attributes = (colours.bold ? A_BOLD : A_NORMAL) | (colours.reverse ? A_REVERSE : A_NORMAL);
      wchar_t glyph[2] = {static_cast<wchar_t>(Cp866GlyphToUnicode(cell.character)), L'\0'};
      cchar_t drawn{};
      setcchar(&drawn, glyph, attributes, static_cast<short>(colours.pair), nullptr);
      mvwadd_wch(stdscr, row, column, &drawn);
    }
  }
  drawn_ = cells_;
  drawn_valid_ = true;
  if (cursor_.visible && cursor_.row >= 1 && cursor_.row <= kScreenRows && cursor_.column >= 1 &&
      cursor_.column <= kScreenColumns) {
    c.ShowCursor(1);
    wmove(stdscr, cursor_.row - 1, cursor_.column - 1);
  } else {
    c.ShowCursor(0);
  }
  wrefresh(stdscr);
}

void NcursesTerminal::Show(const CellGrid& cells, const CursorState& cursor) {
  if (restored_) return;
  cells_ = cells;
  cursor_ = cursor;
  // A resize that came meanwhile is taken first (it redraws everything).
  pollfd wake{curses_->wake_read, POLLIN, 0};
  if (::poll(&wake, 1, 0) > 0 && (wake.revents & POLLIN)) {
    HandleResize();
    return;
  }
  if (too_small_) return;
  DrawCells(!drawn_valid_);
}

LocalDateTime NcursesTerminal::Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void NcursesTerminal::Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  timespec wait{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000};
  timespec left{};
  while (::nanosleep(&wait, &left) != 0 && errno == EINTR) wait = left;
}

// The bell has neither pitch nor length, and it sounds on its own: nothing
// waits for it, so a refused key costs no time and keys typed after it are
// read at once.
void NcursesTerminal::Tone(int hertz, int /*milliseconds*/) {
  if (options_.bell && hertz > 0 && !restored_) beep();
}

}  // namespace radix::kit
