/*
 * Pins down the small text helpers: cutting, splitting, padding and trimming, writing numbers at a
 * width, and reading numbers typed by a user. Most tests run a table of inputs against exact
 * results and print the input when a row fails. The formatters are held to giving their whole
 * result however long it is, and the parsers to taking the entire text or returning nothing. The
 * noun test goes through CP866, the encoding the helper works in, and compares in UTF-8.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"

namespace radix {
namespace {

TEST(CutTo, KeepsAtMostTheGivenLength) {
  EXPECT_EQ(CutTo("abcdef", 3), "abc");
  EXPECT_EQ(CutTo("abc", 3), "abc");
  EXPECT_EQ(CutTo("ab", 3), "ab");
  EXPECT_EQ(CutTo("abc", 0), "");
  // The limit kShortStringMax is 255, so 300 characters lose their last 45.
  EXPECT_EQ(CutTo(std::string(300, 'x'), kShortStringMax).size(), 255u);
}

// The separators are a set of single characters, not one string: ",. " splits at any of the three.
// Runs and ends make no empty words, so "..2..4.." gives two words, and an empty set leaves the
// text as one word.
TEST(SplitWords, SkipsRunsAndEndsOfSeparators) {
  const struct {
    const char* text;
    const char* separators;
    std::vector<std::string> words;
  } cases[] = {
      {"2.4.1963.1:3000", ".", {"2", "4", "1963", "1:3000"}},
      {"..2..4..", ".", {"2", "4"}},
      {"  Name   data  ", " ", {"Name", "data"}},
      {"a,b.c d", ",. ", {"a", "b", "c", "d"}},
      {"", ".", {}},
      {"....", ".", {}},
      {"word", "", {"word"}},
      {"word", ".", {"word"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitWords(c.text, c.separators), c.words) << c.text;
}

// Words are counted as SplitWords finds them, so in ".2..4" the second is "4". A position of 0 or
// past the last word gives an empty string, not an error.
TEST(WordAt, CountsFromOne) {
  EXPECT_EQ(WordAt("2.4.1963", 1, "."), "2");
  EXPECT_EQ(WordAt("2.4.1963", 3, "."), "1963");
  EXPECT_EQ(WordAt("2.4.1963", 4, "."), "");
  EXPECT_EQ(WordAt("2.4.1963", 0, "."), "");
  EXPECT_EQ(WordAt(".2..4", 2, "."), "4");
}

// The width is a minimum: text that is already longer comes back whole, so a column may shift but
// no digits are lost.
TEST(Padding, FillsUpToTheWidthAndNeverCuts) {
  EXPECT_EQ(PadRight("ab", 5), "ab   ");
  EXPECT_EQ(PadRight("ab", 5, '.'), "ab...");
  EXPECT_EQ(PadRight("abcdef", 3), "abcdef");
  EXPECT_EQ(PadLeft("7", 2, '0'), "07");
  EXPECT_EQ(PadLeft("12", 2, '0'), "12");
  EXPECT_EQ(PadLeft("123", 2, '0'), "123");
  EXPECT_EQ(PadLeft("", 3), "   ");
}

TEST(Trim, DropsBlanksAtBothEnds) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("\t a\t"), "a");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(Trim("a"), "a");
}

// A width too small, zero or negative adds no padding, unlike FormatInteger, where a negative
// width aligns left. Negative decimals count as 0, so 7.25 gives "7". Negative zero is written
// without its sign, so a report does not show "-0.0000".
TEST(FormatFixed, WritesLikeStrWithWidthAndDecimals) {
  const struct {
    double x;
    int width, decimals;
    const char* text;
  } cases[] = {
      {1.3, 6, 4, "1.3000"},
      {12.052, 6, 4, "12.0520"},
      {1.3, 8, 4, "  1.3000"},
      {-33.3, 0, 4, "-33.3000"},
      {55.0, 0, 4, "55.0000"},
      {3.14159, 8, 2, "    3.14"},
      {2.6, 0, 0, "3"},
      {-0.0, 0, 4, "0.0000"},
      {-0.0, 6, 4, "0.0000"},
      {7.0, -5, 1, "7.0"},
      {7.25, 0, -1, "7"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.x, c.width, c.decimals), c.text) << c.x;
}

TEST(FormatFixed, IsNeverCutShort) {
  const std::string huge = FormatFixed(1e300, 0, 4);
  // 1e300 has 301 digits before the point, and ".0000" adds 5. Together with the 600-column case
  // below this rules out a result cut by a small fixed buffer.
  EXPECT_EQ(huge.size(), 301u + 5u);
  EXPECT_EQ(huge.substr(huge.size() - 5), ".0000");
  EXPECT_EQ(FormatFixed(1.0, 600, 2).size(), 600u);
}

TEST(FormatInteger, RightAlignsInTheWidth) {
  EXPECT_EQ(FormatInteger(5), "5");
  EXPECT_EQ(FormatInteger(-5, 4), "  -5");
  EXPECT_EQ(FormatInteger(12345, 3), "12345");
  EXPECT_EQ(FormatInteger(-2147483648LL), "-2147483648");
  EXPECT_EQ(FormatInteger(7, -3), "7  ") << "a negative width aligns left, as printf's does";
  // Written as a subtraction because 9223372036854775808 does not fit a signed 64-bit literal,
  // even with a minus before it.
  EXPECT_EQ(FormatInteger(-9223372036854775807LL - 1), "-9223372036854775808");
}

// The last digit picks the form, except that 11 to 14 take the third: 22 and 7064 take the second
// form, while 12 and 112 do not. For this noun the first and third forms are the same word, so the
// table tells only the second from the others.
TEST(CountWithNoun, TheNounAgreesWithTheCount) {
  const struct {
    unsigned long long count;
    const char* text;
  } cases[] = {
      {0, "0 байт"},    {1, "1 байт"},    {2, "2 байта"},     {4, "4 байта"},       {5, "5 байт"},
      {11, "11 байт"},  {12, "12 байт"},  {14, "14 байт"},    {21, "21 байт"},      {22, "22 байта"},
      {111, "111 байт"}, {112, "112 байт"}, {1001, "1001 байт"}, {7064, "7064 байта"}, {1073741824, "1073741824 байта"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Cp866ToUtf8(CountWithNoun(c.count, "байт"_cp, "байта"_cp, "байт"_cp)), c.text) << c.count;
}

// A size as every command takes one: never wraps, never passes its bound.
TEST(ParseByteCount, ReadsKMAndGWithinTheBound) {
  // The bound is 2^40 bytes, which is 1024G, and is itself allowed. The row 17179869184G is 2^34
  // times 2^30 = 2^64, which would become 0 in 64 bits if the product were not checked before
  // multiplying.
  constexpr std::uint64_t kMost = std::uint64_t{1} << 40;
  const struct {
    const char* text;
    std::optional<std::uint64_t> bytes;
  } cases[] = {
      {"100000", 100000},
      {"64M", 64u << 20},
      {"64m", 64u << 20},
      {"1K", 1024},
      {"3G", std::uint64_t{3} << 30},
      {"1024G", kMost},
      {"1025G", std::nullopt},                // past the bound
      {"17179869184G", std::nullopt},         // 2^64 bytes: no wrap to 0
      {"18446744073709551617", std::nullopt},  // past every 64-bit number
      {"99999999999999999999999G", std::nullopt},
      {"0", std::nullopt},
      {"0K", std::nullopt},
      {"", std::nullopt},
      {"K", std::nullopt},
      {"-1", std::nullopt},
      {"1.5M", std::nullopt},
      {"1T", std::nullopt},
      {" 1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseByteCount(c.text, kMost), c.bytes) << c.text;
}

// One sign is allowed and leading zeros are plain decimal, so "007" is 7. Blanks, a second sign, a
// fraction, an exponent, a hexadecimal prefix or any trailing character refuses the text, and so
// does a value one past either end of the range.
TEST(ParseInteger, AcceptsOnlyAWholeSigned32BitNumber) {
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"12", 12},
      {"-12", -12},
      {"+12", 12},
      {"0", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"1 ", std::nullopt},
      {" 1", std::nullopt},
      {"1.0", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"12a", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << '"' << c.text << '"';
}

// A digit is needed on at least one side of the point, and an exponent mark needs digits after it.
// Infinity, not-a-number and hexadecimal forms are refused although the C library's strtod reads
// them, and 1e400 is refused because it overflows a double.
TEST(ParseReal, AcceptsOnlyAWholeFiniteDecimal) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"1", 1.0},
      {"1.3000", 1.3},
      {"-0.3", -0.3},
      {"+2.5", 2.5},
      {"1.", 1.0},
      {".5", 0.5},
      {"1e3", 1000.0},
      {"1.5E-2", 0.015},
      {"-33.3000", -33.3},
      {"", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"e5", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1:30", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e400", std::nullopt},
      {"0x1p3", std::nullopt},
      {"1,5", std::nullopt},
  };
  // The comparison is exact, so the parser must give the same double as the compiler does for the
  // literal.
  for (const auto& c : cases) EXPECT_EQ(ParseReal(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace radix
