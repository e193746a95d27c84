/*
 * Cuts, splits, pads and cleans short texts, and converts numbers to text and back. The functions
 * share no state and return new strings or optionals, so they can be called in any order. The
 * parsers demand the whole text: a leftover character, an empty text or a value too large yields
 * nullopt, not a partial result.
 */
#include "base/text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/fixed_text.h"

namespace radix {

std::string CutTo(std::string_view text, std::size_t max_length) {
  return std::string(text.substr(0, max_length));
}

std::vector<std::string> SplitWords(std::string_view text, std::string_view separators) {
  std::vector<std::string> words;
  // One separator (the usual case) is compared directly.
  const auto separates = [separators](char c) {
    return separators.size() == 1 ? c == separators[0] : separators.find(c) != std::string_view::npos;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && separates(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !separates(text[i])) ++i;
    // After trailing separators start equals i at the end of the text, and no empty word is added.
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

std::string WordAt(std::string_view text, std::size_t n, std::string_view separators) {
  auto words = SplitWords(text, separators);
  return n >= 1 && n <= words.size() ? words[n - 1] : std::string();
}

std::string PadRight(std::string_view text, std::size_t width, char fill) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), fill);
  return out;
}

std::string PadLeft(std::string_view text, std::size_t width, char fill) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), fill);
  out += text;
  return out;
}

std::string Trim(std::string_view text) {
  std::size_t a = text.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  std::size_t b = text.find_last_not_of(" \t");
  return std::string(text.substr(a, b - a + 1));
}

std::string PrintableText(std::string_view text) {
  std::string printable(text);
  for (char& c : printable) {
    const auto byte = static_cast<unsigned char>(c);
    // The test needs the unsigned byte: where char is signed, CP866 letters from 80h up are
    // negative and would pass for control characters.
    if (byte < 0x20 || byte == 0x7F) c = '_';
  }
  return printable;
}

std::string FormatFixed(double x, int width, int decimals) {
  if (x == 0.0) x = 0.0;  // no "-0.0000": the stored format has no negative zero
  if (width < 0) width = 0;
  if (decimals < 0) decimals = 0;
  const std::string digits = FixedText(x, decimals);
  if (digits.size() >= static_cast<std::size_t>(width)) return digits;
  return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

std::string FormatInteger(long long value, int width) {
  // The longest long long, -9223372036854775808, takes 20 characters, so to_chars cannot run out
  // of room.
  char digits[24];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
  std::string text(digits, r.ptr);
  // As printf's "%*lld": right-aligned in width, left-aligned in -width.
  const std::size_t span = static_cast<std::size_t>(width < 0 ? -static_cast<long long>(width) : width);
  if (text.size() >= span) return text;
  return width < 0 ? text + std::string(span - text.size(), ' ') : std::string(span - text.size(), ' ') + text;
}

std::string CountWithNoun(unsigned long long count, std::string_view one, std::string_view few,
                          std::string_view many) {
  const unsigned long long last = count % 10;
  // The last two digits decide first: 112 gives 12 and takes `many`, though its last digit is 2;
  // 122 gives 22 and takes `few`.
  const bool teens = count % 100 >= 11 && count % 100 <= 14;
  const std::string_view noun = teens ? many : last == 1 ? one : last >= 2 && last <= 4 ? few : many;
  return std::to_string(count) + " " + std::string(noun);
}

std::optional<std::uint64_t> ParseByteCount(std::string_view text, std::uint64_t most) {
  std::uint64_t scale = 1;
  if (!text.empty()) {
    switch (text.back()) {
      case 'K': case 'k': scale = std::uint64_t{1} << 10; break;
      case 'M': case 'm': scale = std::uint64_t{1} << 20; break;
      case 'G': case 'g': scale = std::uint64_t{1} << 30; break;
      default: break;
    }
    if (scale > 1) text.remove_suffix(1);
  }
  if (text.empty()) return std::nullopt;
  // Dividing the bound, not multiplying the count, keeps the final n * scale within `most`: with
  // most 5000, "4K" has limit 4 and gives 4096, while "5K" is refused.
  const std::uint64_t limit = most / scale;  // the most of that unit
  std::uint64_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Both tests come before the step they guard, so n cannot wrap. With limit 255, "256" reaches
    // n = 25, then 250, and 6 exceeds the 5 that are left.
    if (n > limit / 10) return std::nullopt;
    n *= 10;
    if (digit > limit - n) return std::nullopt;
    n += digit;
  }
  if (n == 0) return std::nullopt;
  return n * scale;
}

std::optional<int> ParseInteger(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t start = (text[0] == '+') ? 1 : 0;
  int value = 0;
  auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || start == text.size()) return std::nullopt;
  // from_chars takes no plus sign, so it was skipped above; without this test "+-5" would then
  // read as -5.
  if (start == 1 && text.size() > 1 && text[1] == '-') return std::nullopt;
  return value;
}

std::optional<double> ParseReal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  // Digits on either side of the point are enough: "5." and ".5" pass, "." does not.
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponent_digits;
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  // The grammar is checked by hand because strtod also takes leading blanks, hexadecimal, "inf"
  // and "nan". The copy supplies the terminating zero that a string_view need not have.
  std::string copy(text);
  errno = 0;
  double value = std::strtod(copy.c_str(), nullptr);
  // A number too large for a double, such as 1e999, comes back from strtod as infinity and is
  // refused here.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace radix
