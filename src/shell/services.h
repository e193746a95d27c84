// Small services of the shell that every screen uses: reading a key while
// the clock runs on row 2 (with the screen blanker), the framed message box,
// discarding waiting keys, the printer test, the error log and the start-up
// texts, which the program holds scrambled.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/cp866.h"
#include "base/file_error.h"
#include "kit/console.h"
#include "kit/printer_device.h"
#include "kit/terminal.h"
#include "shell/settings.h"

namespace radix {

// --- the clock line ---
inline constexpr std::string_view kClockDatePicture = "yyyy г MM мec dd д"_cp;  // "e", "c" Latin
inline constexpr std::string_view kClockTimePicture = "HH ч. mm мин. ss с."_cp;
inline constexpr int kClockColumn = 31;
inline constexpr int kClockRow = 2;
inline constexpr std::size_t kClockLength = 40;
// Polls (of 10 ms each) without a key before the screen goes dark.
inline constexpr long kBlankerPolls = 10000;
inline constexpr int kPollMilliseconds = 10;
inline constexpr std::uint8_t kBlankAttribute = 3;

// A picture filled in: each run of one of the three letters is replaced by
// its value right-aligned in the run's width (never cut); a lower-case run
// pads with zeros, a capital one with blanks. Other characters are copied.
// letters[i] stands for values[i].
std::string FillPicture(std::string_view picture, std::string_view letters, const std::array<int, 3>& values);
// " " + date picture + " - " + time picture + "  ", cut to 40 characters.
std::string ClockText(const kit::LocalDateTime& now);

// Reads one key while the clock runs at row 2 from column 31 (keeping the
// attributes there); it stops while an open window covers some of its
// cells (kit::WindowCover: every window but the main screen, the help and
// the chart on the screen), so that the window's title and frame stay. The terminal is brought up to date only when the clock
// text changes; every idle poll sleeps 10 ms through the console. After
// 10000 idle polls in one call the screen goes dark (blanks in attribute 3)
// until a key is pressed; that key is swallowed, the screen comes back and
// the wait goes on for the next key, which is returned. The caller's window,
// text attribute and cursor are as they were on return. Keys come straight
// from the terminal, so this may serve as the console's key source.
kit::KeyCode WaitKeyWithClock(kit::Console& console);
// WaitKeyWithClock as a key source, for console.SetKeySource: the widgets
// (entry screens, pick lists) then read their keys with the clock running.
inline kit::KeySource ClockKeySource(kit::Console& console) {
  return [&console] { return WaitKeyWithClock(console); };
}

// Reads and drops every key that is waiting.
void FlushKeyboard(kit::Console& console);

// The lines of a message: a carriage return, a line feed and the pair CR LF
// each end a line. There is always at least one line.
std::vector<std::string> MessageLines(std::string_view text);
// The lines a message box shows: the lines of the message, each one wider
// than the box can be on the screen (77 characters) broken at its last blank
// that fits, or at 77 where it has none, so that no character is lost.
std::vector<std::string> MessageBoxLines(std::string_view text);
// Where a message box stands: columns column .. column + w + 2 and rows
// row .. row + n + 2, w the longest line (at least 1) and n the lines. A box
// that would leave the screen is moved back onto it.
kit::TextWindow MessageBoxArea(std::string_view text, int column, int row);
// Shows the text in a framed box (box attribute for the box, its frame and
// text; title attribute for the title in the top edge), waits for a key
// through the console's key source and puts the screen back. The frame is
// the screen's current frame set. Returns the key.
kit::KeyCode ShowMessageBox(kit::Console& console, std::string_view text, int column, int row,
                            std::uint8_t box_attribute, std::uint8_t title_attribute, std::string_view title);

// --- the printer test ---
// The BIOS printer status byte that means "ready": not busy and selected,
// no error, paper-out, acknowledge or time-out bit.
inline constexpr std::uint8_t kPrinterReadyStatus = 0x90;
inline constexpr bool PrinterStatusReady(std::uint8_t status) { return status == kPrinterReadyStatus; }
// True without asking when the setting PrinterCheck is off; otherwise the
// status byte is read and must be exactly 90h.
bool PrinterReady(const Settings& settings, const std::function<std::uint8_t()>& read_status);
// The same with the status of the printer device; no device is never ready.
bool PrinterReady(const Settings& settings, kit::PrinterDevice* printer);

// --- the error log ---
inline constexpr std::string_view kErrorLogName = "Mult.err";

struct ErrorLogResult {
  bool created = false;           // the log was missing and has been made
  std::optional<FileError> error;  // set when the line could not be written
};
// Appends the message as one line (CR LF, in one write) to the log, creating
// it when it is missing, its control characters written out (\x1B, as
// ShownCp866Text does); three tones are started first (300, 450 and 600 Hz,
// 150 ms each, never waited for). A log that is a symbolic link or not a regular file is refused (an
// "open" error), so the line never lands anywhere else.
ErrorLogResult AppendErrorLog(kit::Console& console, std::string_view message,
                              const std::filesystem::path& log_path = std::filesystem::path(kErrorLogName));

// --- the start-up texts ---
// The key byte of position i (1-based) of a scrambled text.
constexpr std::uint8_t ScrambleKey(std::size_t i) {
  return static_cast<std::uint8_t>((i * 0x35u + 0xA7u) ^ (i >> 3));
}
// Character i of the result is character i of the stored text combined by
// exclusive-or with ScrambleKey(i); the result has the stored length. The
// same operation scrambles a plain text.
std::string UnscrambleText(std::string_view stored);

// The five start-up lines, scrambled, and the box they are shown in.
inline constexpr int kStartupLineCount = 5;
std::array<std::string, kStartupLineCount> StoredStartupLines();
// The five lines unscrambled and joined by CR LF.
std::string StartupMessage();

}  // namespace radix
