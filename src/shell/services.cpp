#include "shell/services.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "base/shown_text.h"
#include "base/text.h"
#include "kit/screen.h"
#include "kit/view.h"

namespace radix {

std::string FillPicture(std::string_view picture, std::string_view letters, const std::array<int, 3>& values) {
  std::string out;
  std::size_t i = 0;
  while (i < picture.size()) {
    const char c = picture[i];
    const std::size_t letter = letters.find(c);
    if (letter == std::string_view::npos || letter >= values.size()) {
      out += c;
      ++i;
      continue;
    }
    std::size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == c) ++run;
    const bool zeros = c >= 'a' && c <= 'z';
    out += PadLeft(std::to_string(values[letter]), run, zeros ? '0' : ' ');
    i += run;
  }
  return out;
}

std::string ClockText(const kit::LocalDateTime& now) {
  const std::string date = FillPicture(kClockDatePicture, "yMd", {now.year, now.month, now.day});
  const std::string time = FillPicture(kClockTimePicture, "Hms", {now.hour, now.minute, now.second});
  return CutTo(" " + date + " - " + time + "  ", kClockLength);
}

void FlushKeyboard(kit::Console& console) {
  while (console.KeyWaiting()) console.ReadTerminalKey();
}

namespace {

// The screen goes dark until a key is pressed; the key is swallowed.
void BlankScreen(kit::Console& console) {
  kit::Screen& screen = console.screen();
  const kit::SavedRegion saved = screen.SaveWholeScreen();
  const kit::ScreenState state = screen.SaveState();
  screen.FullWindow();
  screen.SetTextAttribute(kBlankAttribute);
  screen.FillArea({1, 1, kit::kScreenColumns, kit::kScreenRows}, kit::Cell{' ', kBlankAttribute});
  screen.SetCursorVisible(false);
  console.Flush();
  while (!console.KeyWaiting()) console.Delay(kPollMilliseconds);
  screen.RestoreRegion(saved);
  screen.RestoreState(state);
  console.Flush();
  FlushKeyboard(console);
}

// The clock text into its place on row 2, unless an open window covers
// some cell of it: then the window's title or frame stays as it is and the
// clock stops until the window closes (a clock cut by a window's edge would
// read as nonsense). True when the clock was written.
bool WriteClock(kit::Screen& screen, std::string_view clock) {
  for (std::size_t i = 0; i < clock.size(); ++i) {
    if (screen.InOpenWindow(kClockColumn + static_cast<int>(i), kClockRow)) return false;
  }
  screen.WriteCharactersAt(kClockColumn, kClockRow, clock);
  return true;
}

}  // namespace

kit::KeyCode WaitKeyWithClock(kit::Console& console) {
  kit::Screen& screen = console.screen();
  std::string shown_clock;
  long idle_polls = 0;
  while (!console.KeyWaiting()) {
    const std::string clock = ClockText(console.Now());
    if (clock != shown_clock) {
      if (WriteClock(screen, clock)) console.Flush();
      shown_clock = clock;
    }
    console.Delay(kPollMilliseconds);
    ++idle_polls;
    if (idle_polls == kBlankerPolls) {
      BlankScreen(console);
      // The screen came back as it was, clock text included.
    }
  }
  return console.ReadTerminalKey();
}

std::vector<std::string> MessageLines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

namespace {

// The widest and tallest text a box can hold on the screen.
constexpr int kBoxTextColumns = kit::kScreenColumns - 3;
constexpr int kBoxTextRows = kit::kScreenRows - 3;

}  // namespace

std::vector<std::string> MessageBoxLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::string line : MessageLines(text)) {
    const auto width = static_cast<std::size_t>(kBoxTextColumns);
    while (line.size() > width) {
      // At the last blank that leaves the piece within the width, else hard.
      std::size_t cut = line.rfind(' ', width);
      const bool at_blank = cut != std::string::npos && cut > 0;
      if (!at_blank) cut = width;
      lines.push_back(line.substr(0, cut));
      line.erase(0, at_blank ? cut + 1 : cut);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

kit::TextWindow MessageBoxArea(std::string_view text, int column, int row) {
  const std::vector<std::string> lines = MessageBoxLines(text);
  int w = 1;
  for (const auto& line : lines) w = std::max(w, static_cast<int>(line.size()));
  w = std::min(w, kBoxTextColumns);
  const int n = std::min(static_cast<int>(lines.size()), kBoxTextRows);
  column = std::clamp(column, 1, kit::kScreenColumns - (w + 2));
  row = std::clamp(row, 1, kit::kScreenRows - (n + 2));
  return {column, row, column + w + 2, row + n + 2};
}

namespace {

// A message box as a view: the framed box with the text, its inside the
// active window and the cursor below the last line; any key, Esc included,
// closes it with that key.
class MessageBoxView final : public kit::View {
 public:
  MessageBoxView(std::string_view text, int column, int row, std::uint8_t box_attribute,
                 std::uint8_t title_attribute, std::string_view title)
      : area_(MessageBoxArea(text, column, row)),
        lines_(MessageBoxLines(text)),
        box_attribute_(box_attribute),
        title_attribute_(title_attribute),
        title_(title) {}

  kit::TextWindow Area() const override { return area_; }

  void Draw(kit::Console& console) override {
    kit::Screen& screen = console.screen();
    screen.FillArea(area_, kit::Cell{' ', box_attribute_});
    screen.DrawFrame(area_, box_attribute_, title_, title_attribute_);
    screen.SetTextAttribute(box_attribute_);
    const kit::TextWindow inside{area_.left + 1, area_.top + 1, area_.right - 1, area_.bottom - 1};
    screen.SetWindow(inside);
    // Line by line, so that a line never wraps and the box never scrolls.
    const int shown = std::min(static_cast<int>(lines_.size()), inside.Height() - 1);
    for (int i = 0; i < shown; ++i)
      screen.WriteAt(inside.left, inside.top + i, CutTo(lines_[static_cast<std::size_t>(i)], inside.Width() - 1),
                     box_attribute_);
    screen.GotoXY(1, shown + 1);
  }

  kit::ViewOutcome HandleKey(kit::Console&, kit::KeyCode key) override { return kit::ViewOutcome::Close(key); }
  std::optional<int> EscapeValue() const override { return std::nullopt; }

 private:
  kit::TextWindow area_;
  std::vector<std::string> lines_;
  std::uint8_t box_attribute_;
  std::uint8_t title_attribute_;
  std::string title_;
};

}  // namespace

kit::KeyCode ShowMessageBox(kit::Console& console, std::string_view text, int column, int row,
                            std::uint8_t box_attribute, std::uint8_t title_attribute, std::string_view title) {
  MessageBoxView box(text, column, row, box_attribute, title_attribute, title);
  return static_cast<kit::KeyCode>(kit::RunModal(console, box));
}

bool PrinterReady(const Settings& settings, const std::function<std::uint8_t()>& read_status) {
  if (!settings.printer_check) return true;
  return read_status && PrinterStatusReady(read_status());
}

bool PrinterReady(const Settings& settings, kit::PrinterDevice* printer) {
  return PrinterReady(settings, [printer]() -> std::uint8_t {
    return printer != nullptr ? printer->Status() : kit::kBiosPrinterFailed;
  });
}

ErrorLogResult AppendErrorLog(kit::Console& console, std::string_view message, const std::filesystem::path& log_path) {
  ErrorLogResult result;
  const auto failure = [&log_path](const char* operation, int error_number) {
    return SystemFileError(log_path.string(), operation, error_number);
  };
  // A symbolic link is not followed and a named pipe does not hold the
  // program up; only a regular file takes the line.
  int fd = ::open(log_path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(log_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
    result.created = fd >= 0;
    // Another program made the log between the two opens: append to it.
    if (fd < 0 && errno == EEXIST)
      fd = ::open(log_path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  }
  if (fd < 0) {
    result.error = failure("open", errno);
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.error = failure("open", errno);
    if (S_ISREG(info.st_mode) == 0) result.error->reason = "not a regular file";
    ::close(fd);
    return result;
  }
  for (const int hertz : {300, 450, 600}) console.Tone(hertz, 150);
  // The whole line in one write, so that lines of two programs never mix.
  const std::string line = ShownCp866Text(message) + "\r\n";  // no control byte gets into the log
  ssize_t written = -1;
  do {
    written = ::write(fd, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  if (written != static_cast<ssize_t>(line.size()))
    result.error = written < 0 ? failure("write", errno) : FileError{log_path.string(), "write", "the disk took only part of the line"};
  if (::close(fd) != 0 && !result.error) result.error = failure("close", errno);
  return result;
}

std::string UnscrambleText(std::string_view stored) {
  std::string out(stored);
  for (std::size_t i = 1; i <= out.size(); ++i)
    out[i - 1] = static_cast<char>(static_cast<std::uint8_t>(out[i - 1]) ^ ScrambleKey(i));
  return out;
}

namespace {

// A text scrambled at compile time: only the scrambled bytes are kept.
template <std::size_t N>
struct Scrambled {
  std::array<char, N> bytes{};
  constexpr explicit Scrambled(std::string_view plain) {
    for (std::size_t i = 1; i <= N; ++i)
      bytes[i - 1] = static_cast<char>(static_cast<std::uint8_t>(plain[i - 1]) ^ ScrambleKey(i));
  }
  std::string Text() const { return std::string(bytes.data(), N); }
};

constexpr std::string_view kLine1 = "Radix - рабочее место астролога"_cp;
constexpr std::string_view kLine2 = "Версия " RADIX_VERSION ""_cp;
constexpr std::string_view kLine3 = "Транзитный график"_cp;
constexpr std::string_view kLine4 = "Таблица прогрессий"_cp;
constexpr std::string_view kLine5 = "Матрица состояния"_cp;
constexpr Scrambled<kLine1.size()> kStored1{kLine1};
constexpr Scrambled<kLine2.size()> kStored2{kLine2};
constexpr Scrambled<kLine3.size()> kStored3{kLine3};
constexpr Scrambled<kLine4.size()> kStored4{kLine4};
constexpr Scrambled<kLine5.size()> kStored5{kLine5};

}  // namespace

std::array<std::string, kStartupLineCount> StoredStartupLines() {
  return {kStored1.Text(), kStored2.Text(), kStored3.Text(), kStored4.Text(), kStored5.Text()};
}

std::string StartupMessage() {
  std::string message;
  for (const std::string& stored : StoredStartupLines()) {
    if (!message.empty()) message += "\r\n";
    message += UnscrambleText(stored);
  }
  return message;
}

}  // namespace radix
