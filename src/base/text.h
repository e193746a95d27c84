// Short-string helpers for CP866 texts: a text is a std::string of CP866
// bytes; the formats cap most of them at a stated length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace radix {

inline constexpr std::size_t kShortStringMax = 255;

// The first max_length bytes of text.
std::string CutTo(std::string_view text, std::size_t max_length);

// Words of text between any of the separator characters; runs of separators
// and separators at the ends yield no empty words.
std::vector<std::string> SplitWords(std::string_view text, std::string_view separators);
// Word number n (1-based) as SplitWords gives it, or empty when there is none.
std::string WordAt(std::string_view text, std::size_t n, std::string_view separators);

// Padded with fill characters on the right (PadRight) or the left (PadLeft)
// up to width; longer texts are returned whole.
std::string PadRight(std::string_view text, std::size_t width, char fill = ' ');
std::string PadLeft(std::string_view text, std::size_t width, char fill = ' ');
// Without leading and trailing blanks (spaces and tabs).
std::string Trim(std::string_view text);
// The text with every control character (00h..1Fh, 7Fh) replaced by "_": a
// name read from a database file goes into printer streams this way, where
// an ESC in it would start a printer command.
std::string PrintableText(std::string_view text);

// x written with `decimals` decimals, right-aligned in `width` characters
// (never cut), as the Pascal form Str(x:width:decimals) prints it. Zero is
// written without a sign; a negative width or count of decimals counts as 0.
std::string FormatFixed(double x, int width, int decimals);
// A whole number right-aligned in width.
std::string FormatInteger(long long value, int width = 0);
// The count, a blank and the noun in the form that agrees with the count in
// Russian: `one` after 1, 21, 31 ... (not 11), `few` after 2-4, 22-24 ...
// (not 12-14), `many` after the rest ("1 байт", "2 байта", "5 байт").
std::string CountWithNoun(unsigned long long count, std::string_view one, std::string_view few,
                          std::string_view many);

// Whole text read as a signed decimal 32-bit integer (a leading + or -,
// digits, nothing else); nullopt otherwise or on overflow.
std::optional<int> ParseInteger(std::string_view text);
// Whole text read as a number of bytes: digits, then K, M or G (binary,
// either case) or nothing; nullopt for anything else, for 0, and for a
// count past `most` (never wrapped).
std::optional<std::uint64_t> ParseByteCount(std::string_view text, std::uint64_t most);
// Whole text read as a decimal real ([+-]digits[.digits][e[+-]digits]);
// nullopt otherwise.
std::optional<double> ParseReal(std::string_view text);

}  // namespace radix
