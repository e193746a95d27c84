/*
 * Checks the escaping that makes text fit to show on a terminal: control characters and bytes that
 * are not UTF-8 come out as visible codes such as \x1B. The same rule is tested on a whole string,
 * on CP866 text and on a stream buffer that filters what is written through it.
 */
#include "base/shown_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "base/cp866.h"

namespace radix {
namespace {

TEST(ShownText, ControlBytesAndWhatIsNotUtf8AreWrittenOut) {
  // Some literals are split in two because a hex escape takes every hex digit that follows:
  // "\x7Fb" would be one character.
  const struct {
    std::string text;
    std::string shown;
    const char* why;
  } cases[] = {
      {"NonName", "NonName", "plain text passes"},
      {"Иван ♈ 😀", "Иван ♈ 😀", "every well-formed character passes"},
      {"a\x1B[2Jb", "a\\x1B[2Jb", "ESC would start a terminal command"},
      {"a\x7F" "b", "a\\x7Fb", "DEL"},
      {"\r\n\t", "\\x0D\\x0A\\x09", "line ends and tabs inside a name"},
      {"a\xC2\x9B" "31m", "a\\u009B31m", "C1 CSI is a control as well"},
      {"a\xFF" "b\xD0", "a\\xFFb\\xD0", "bytes that are not UTF-8, a cut character at the end"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80", "a UTF-16 surrogate is not UTF-8"},
      {"\xC0\xAF", "\\xC0\\xAF", "nor an overlong slash"},
      {"a\\x1Bb", "a\\x1Bb", "shown text stays as it is"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownText(c.text), c.shown) << c.why;
    // The result must be valid UTF-8 even when the input is not.
    EXPECT_TRUE(IsUtf8(ShownText(c.text))) << c.why;
  }
  EXPECT_FALSE(IsUtf8("a\xFF"));
  EXPECT_TRUE(IsUtf8("Иван"));
}

TEST(ShownText, ACp866MessageGetsTheSameEscapes) {
  EXPECT_EQ(ShownCp866Text("Нет файла - a\x1B[2J\x7F"_cp), "Нет файла - a\\x1B[2J\\x7F"_cp);
  EXPECT_EQ(ShownCp866Text("\xE0\xFF"), "\xE0\xFF") << "every CP866 byte from 80h up is a character";
}

// Whatever goes through the buffer comes out shown, even a character cut in
// two by a flush between its bytes.
TEST(ShownTextBuffer, EscapesWhatPassesLineByLine) {
  std::ostringstream target;
  {
    ShownTextBuffer buffer(target.rdbuf());
    std::ostream err(&buffer);
    // The line end passes through the buffer as it is, while ShownText writes it as \x0A.
    err << "radix-tool render: \x1B[31mRED\x1B[0m: open: No such file\n";
    err << "\xD0" << std::flush;
    EXPECT_EQ(target.str(), "radix-tool render: \\x1B[31mRED\\x1B[0m: open: No such file\n")
        << "half a character waits for the rest";
    err << "\x9C" "ир" << std::flush;
    // Neither a line end nor a flush follows, so whatever the buffer still holds must reach the
    // target when the block ends.
    err << "\nlast \xFF";
  }
  EXPECT_EQ(target.str(), "radix-tool render: \\x1B[31mRED\\x1B[0m: open: No such file\nМир\nlast \\xFF");
}

}  // namespace
}  // namespace radix
