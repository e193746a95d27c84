/*
 * Tests of an on-screen entry form, played by scripted keys. Fields are tied to the caller's
 * variables; a test queues its keys, calls Edit, which returns at an exit key, and then looks at
 * the variables, the last screen shown, the cursor and the tones. The queue therefore has to end
 * with a key that ends the form. Number and text fields run through tables of cases, while
 * movement, choices, colours and messages have tests of their own. Screen text is compared as
 * UTF-8, but stored and typed text is CP866, one byte to a column.
 */
#include "kit/entry_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "kit/keys.h"
#include "kit/scripted_terminal.h"

namespace radix::kit {
namespace {

using namespace keys;

class EntryFormTest : public ::testing::Test {
 protected:
  // Columns and rows count from 1 and both ends are included. The region is one row high, so its
  // first line is the whole answer.
  std::string Seen(int row, int left, int right) const {
    return RegionText(terminal_.Shown(), {left, row, right, row}).front();
  }
  std::uint8_t SeenAttribute(int column, int row) const { return AttributeAt(terminal_.Shown(), column, row); }
  // A prompt starts at column 11, so one of 11 characters ends just before the usual field column,
  // 22.
  static FieldPlace Place(std::string_view prompt, int row, int field_column = 22) {
    return {std::string(prompt), 11, row, field_column, row};
  }

  // The terminal must be declared before the console, which is built on it; members are
  // constructed in this order and destroyed in reverse.
  ScriptedTerminal terminal_;
  Console console_{terminal_};
};

// A whole-number or real field is typed into and left with Enter.
struct NumberCase {
  // One field and what is typed into it. The picture fixes the field's width and decimals, and a #
  // place lets a sign be typed. When the input is refused, expected equals initial.
  const char* name;
  bool real;
  const char* picture;
  double low, high;
  double initial;
  std::string typed;  // CP866 characters
  double expected;
  const char* message;  // UTF-8; empty when accepted
};

class EntryFormNumbers : public EntryFormTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(EntryFormNumbers, OutOfRangeOrMalformedIsRefusedAndTheLastValidValueKept) {
  const NumberCase& c = GetParam();
  EntryForm form(console_);
  // Both variables start from the same number, but just one of them is tied to the field under
  // test.
  std::int32_t whole = static_cast<std::int32_t>(c.initial);
  double real = c.initial;
  std::int32_t other = 0;
  if (c.real)
    form.AddRealField(Place(" Час......."_cp, 11), c.picture, c.low, c.high, 7, real);
  else
    form.AddWholeField(Place(" Месяц....."_cp, 11), c.picture, static_cast<std::int32_t>(c.low),
                       static_cast<std::int32_t>(c.high), whole);
  // A second field gives Enter somewhere to go: ending in field 1 means the value was accepted,
  // and ending in field 0 means it was refused.
  form.AddWholeField(Place(" Другое...."_cp, 12), "99", 0, 99, other);
  terminal_.PushText(c.typed);
  // After a refusal the old value is back in the field, so the Esc can end the form. With "13" for
  // the month, Enter is refused, 5 returns, and Esc leaves with 5.
  terminal_.PushKeys({kEnter, kEsc});
  EXPECT_EQ(form.Edit(), kEsc);
  const double stored = c.real ? real : whole;
  EXPECT_DOUBLE_EQ(stored, c.expected) << c.name;
  const bool refused = c.message[0] != '\0';
  EXPECT_EQ(form.CurrentField(), refused ? 0 : 1) << c.name;
  // The width is counted in CP866 because there one byte is one column, while a Cyrillic letter
  // takes two bytes in UTF-8.
  if (refused) {
    // The message was on the screen when the next key came, with a tone.
    EXPECT_EQ(Seen(25, 1, static_cast<int>(Cp866FromUtf8(c.message).size())), c.message) << c.name;
    // The terminal still has the picture shown before the last key, so the message can be seen
    // there although the console's own screen has already dropped it.
    EXPECT_EQ(SeenAttribute(1, 25), 0x4E);
    EXPECT_EQ(terminal_.Tones().size(), 1u);
    // It is gone once that key has been read.
    EXPECT_EQ(console_.screen().At(1, 25), Cell{});
  } else {
    EXPECT_TRUE(terminal_.Tones().empty()) << c.name;
  }
}

// Characters that don't fit are dropped while typing: "123" in "99" leaves 12, "19a9" leaves 199,
// and "-1" without a sign place leaves 1. What remains is judged on leaving the field, first as a
// number and then against the range, whose bounds are themselves allowed. Test names may hold only
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Numbers, EntryFormNumbers,
    ::testing::Values(
        NumberCase{"month_in_range", false, "99", 1, 12, 5, "7", 7, ""},
        NumberCase{"month_upper_bound", false, "99", 1, 12, 5, "12", 12, ""},
        NumberCase{"month_above_range", false, "99", 1, 12, 5, "13", 5, "Допустимые значения от 1 до 12"},
        NumberCase{"month_zero", false, "99", 1, 12, 5, "0", 5, "Допустимые значения от 1 до 12"},
        NumberCase{"unsigned_picture_drops_minus", false, "99", 1, 12, 5, "-1", 1, ""},
        NumberCase{"typing_stops_at_picture_width", false, "99", 1, 31, 5, "123", 12, ""},
        NumberCase{"year_lowest", false, "#9999", -3000, 3000, 1963, "-3000", -3000, ""},
        NumberCase{"year_below_range", false, "#9999", -3000, 3000, 1963, "-3001", 1963,
                   "Допустимые значения от -3000 до 3000"},
        NumberCase{"year_above_range", false, "#9999", -3000, 3000, 1963, "3001", 1963,
                   "Допустимые значения от -3000 до 3000"},
        NumberCase{"year_plus_sign", false, "#9999", -3000, 3000, 1963, "+20", 20, ""},
        NumberCase{"minus_inside_is_not_a_number", false, "#9999", -3000, 3000, 1963, "1-2", 1963, "Неверное число"},
        NumberCase{"letters_are_not_typed", false, "#9999", -3000, 3000, 1963, "19a9", 199, ""},
        NumberCase{"correction_negative", false, "##9", -24, 24, 3, "-24", -24, ""},
        NumberCase{"correction_too_low", false, "##9", -24, 24, 3, "-25", 3, "Допустимые значения от -24 до 24"},
        NumberCase{"time_packed", true, "#99.9999", -10.0, 24.0, 12.0, "12.3075", 12.3075, ""},
        NumberCase{"time_upper_bound", true, "#99.9999", -10.0, 24.0, 12.0, "24", 24.0, ""},
        NumberCase{"time_above_range", true, "#99.9999", -10.0, 24.0, 12.0, "24.0001", 12.0,
                   "Допустимые значения от -10 до 24"},
        NumberCase{"time_below_range", true, "#99.9999", -10.0, 24.0, 1.5, "-10.5", 1.5,
                   "Допустимые значения от -10 до 24"},
        NumberCase{"two_points", true, "#99.9999", -10.0, 24.0, 1.5, "1.2.3", 1.5, "Неверное число"},
        NumberCase{"lone_minus", true, "#99.9999", -10.0, 24.0, 1.5, "-", 1.5, "Неверное число"},
        NumberCase{"latitude_south", true, "##9.9999", -90.0, 90.0, 55.0, "-33.3", -33.3, ""},
        NumberCase{"latitude_beyond_pole", true, "##9.9999", -90.0, 90.0, 55.0, "90.0001", 55.0,
                   "Допустимые значения от -90 до 90"},
        NumberCase{"longitude_west_limit", true, "###9.9999", -180.0, 180.0, 37.0, "-180", -180.0, ""},
        NumberCase{"longitude_beyond", true, "###9.9999", -180.0, 180.0, 37.0, "-180.0001", 37.0,
                   "Допустимые значения от -180 до 180"},
        NumberCase{"orb_fraction", true, "9.9", -1.0, 10.0, 5.0, "2.5", 2.5, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryFormTest, EmptyNumberCountsAsZero) {
  EntryForm form(console_);
  std::int32_t month = 5, correction = 3;
  form.AddWholeField(Place("m"_cp, 11), "99", 1, 12, month);
  form.AddWholeField(Place("g"_cp, 12), "##9", -24, 24, correction);
  // Del twice empties the month: 0 is out of its range, so it stays 5.
  terminal_.PushKeys({kDel, kDel, kEnter});
  // The correction emptied becomes 0, which it accepts.
  terminal_.PushKeys({kDown, kDel, kEnter, kEsc});
  // The refused Enter leaves the form in the month, which is why a Down is needed to reach the
  // correction.
  form.Edit();
  EXPECT_EQ(month, 5);
  EXPECT_EQ(correction, 0);
}

TEST_F(EntryFormTest, AnExitWithARefusedValueIsRefusedToo) {
  EntryForm form(console_);
  std::int32_t month = 4;
  form.AddWholeField(Place("m"_cp, 11), "99", 1, 12, month);
  terminal_.PushText("13");
  // The first Esc meets 13, is refused and brings back 4; the second finds a valid value and ends
  // the form.
  terminal_.PushKeys({kEsc, kEsc});
  EXPECT_EQ(form.Edit(), kEsc);
  EXPECT_EQ(terminal_.KeysLeft(), 0u);  // the first Esc did not end the form
  EXPECT_EQ(month, 4);
}

TEST_F(EntryFormTest, DrawsPromptsAndFieldsInTheirColoursAndPictures) {
  EntryForm form(console_);
  // In order: prompts, fields, and the field being edited.
  form.SetColours({0x79, 0x1E, 0x2F});
  std::string name = "NonName";
  std::int32_t year = 1963, month = 4;
  // These values are chosen for their pictures: 1.3 has to be filled out to four decimals, and
  // 10.0 does not fit into "9.9" as it stands.
  double time = 1.3, latitude = 55.0, longitude = 37.0, orb = 10.0;
  std::int32_t big = 123;
  form.AddTextField({std::string(" Имя......."_cp), 11, 11, 22, 11}, 54, name);
  form.AddWholeField({std::string(" Год......."_cp), 11, 12, 22, 12}, "#9999", -3000, 3000, year);
  form.AddWholeField({std::string(" Месяц....."_cp), 11, 13, 22, 13}, "99", 1, 12, month);
  // This prompt runs on past its field, which is drawn over the middle of it: the picture is 8
  // columns wide and covers 23 to 30, and the unit text goes on from 31.
  form.AddRealField({std::string(" Час.......         часов.минут/секунд"_cp), 11, 14, 23, 14}, "#99.9999", -10,
                    24, 7, time);
  form.AddRealField({std::string(" Широта....           Град.минут/секунд"_cp), 11, 15, 24, 15}, "##9.9999",
                    -90, 90, 5, latitude);
  form.AddRealField({std::string(" Долгота...           Град.минут/секунд"_cp), 11, 16, 23, 16}, "###9.9999",
                    -180, 180, 5, longitude);
  form.AddRealField({std::string("orb"_cp), 11, 17, 22, 17}, "9.9", -1, 10, 2, orb);
  // The value is inside its range of 0 to 999 but has one digit more than the picture.
  form.AddWholeField({std::string("big"_cp), 11, 18, 22, 18}, "99", 0, 999, big);
  // Edit draws the whole form before it reads a key, so a single Esc is enough to get the picture.
  terminal_.PushKey(kEsc);
  form.Edit();
  EXPECT_EQ(Seen(11, 11, 29), " Имя.......NonName ");
  // Numbers stand at the right of their field: 1963 in five places has one blank before it.
  EXPECT_EQ(Seen(12, 11, 26), " Год....... 1963");
  EXPECT_EQ(Seen(13, 11, 23), " Месяц..... 4");
  EXPECT_EQ(Seen(14, 11, 48), " Час.......   1.3000часов.минут/секунд");
  EXPECT_EQ(Seen(15, 11, 49), " Широта....   55.0000 Град.минут/секунд");
  EXPECT_EQ(Seen(16, 11, 49), " Долгота...   37.0000 Град.минут/секунд");
  // "10.0" needs four columns and the picture has three, so the decimal goes and the whole part
  // stays.
  EXPECT_EQ(Seen(17, 22, 24), " 10");  // fewer decimals when the picture is too narrow
  EXPECT_EQ(Seen(18, 22, 23), "**");   // no room at all
  EXPECT_EQ(SeenAttribute(11, 12), 0x79);
  EXPECT_EQ(SeenAttribute(21, 12), 0x79);
  EXPECT_EQ(SeenAttribute(22, 12), 0x1E);
  EXPECT_EQ(SeenAttribute(26, 12), 0x1E);
  // Column 27 lies past the five places of the year and keeps the screen's plain colour.
  EXPECT_EQ(SeenAttribute(27, 12), 0x07);
  EXPECT_EQ(SeenAttribute(22, 11), 0x2F);  // the field being edited
  EXPECT_EQ(SeenAttribute(75, 11), 0x2F);  // all 54 columns
  EXPECT_EQ(SeenAttribute(76, 11), 0x07);
  EXPECT_EQ(SeenAttribute(30, 14), 0x1E);
  EXPECT_EQ(SeenAttribute(31, 14), 0x79);  // the prompt goes on after the field
  // The cursor starts in the first column of the first field.
  EXPECT_EQ(terminal_.ShownCursor().column, 22);
  EXPECT_EQ(terminal_.ShownCursor().row, 11);
  EXPECT_TRUE(terminal_.ShownCursor().visible);
  // Fields count from 0, so 3 is the time; its text comes with the padding to the picture's 8
  // columns.
  EXPECT_EQ(form.FieldText(3), "  1.3000");
}

TEST_F(EntryFormTest, FieldsLeftAloneKeepTheirExactValues) {
  EntryForm form(console_);
  // This has more decimals than the four shown. Reading the field's text back on leaving would
  // store 55.1235, so the variable must be written only after an edit.
  double latitude = 55.123456789;
  std::int32_t year = 1963;
  form.AddRealField(Place("lat"_cp, 11), "##9.9999", -90, 90, 5, latitude);
  form.AddWholeField(Place("year"_cp, 12), "#9999", -3000, 3000, year);
  // Cursor and field movement without any typing: none of these keys counts as a change.
  terminal_.PushKeys({kRight, kEnd, kLeft, kHome, kEnter, kUp, kDown, kUp, kEsc});
  form.Edit();
  EXPECT_EQ(latitude, 55.123456789);
  EXPECT_EQ(year, 1963);
}

TEST_F(EntryFormTest, MovesBetweenFieldsWithWrapAround) {
  struct Case {
    std::vector<KeyCode> keys;
    int expected;
  };
  // With three fields, Down from the last goes to field 0 and Up from the first goes to field 2.
  // The last case runs 1, 0, 2.
  const std::vector<Case> cases{
      {{}, 0},           {{kDown}, 1},        {{kTab}, 1},          {{kEnter, kEnter}, 2},
      {{kDown, kDown, kDown}, 0}, {{kUp}, 2}, {{kShiftTab}, 2},     {{kDown, kUp}, 0},
      {{kDown, kShiftTab, kShiftTab}, 2},
  };
  for (const Case& c : cases) {
    // A new form for each case starts in field 0; the terminal is shared, and each round uses up
    // the keys it queued.
    EntryForm form(console_);
    std::int32_t a = 1, b = 2, d = 3;
    form.AddWholeField(Place("a"_cp, 11), "99", 0, 99, a);
    form.AddWholeField(Place("b"_cp, 12), "99", 0, 99, b);
    form.AddWholeField(Place("d"_cp, 13), "99", 0, 99, d);
    terminal_.PushKeys(c.keys);
    terminal_.PushKey(kEsc);
    form.Edit();
    EXPECT_EQ(form.CurrentField(), c.expected) << c.keys.size();
    // The sum 1 + 2 + 3 shows that moving about did not alter the values.
    EXPECT_EQ(a + b + d, 6);
  }
}

TEST_F(EntryFormTest, AddedExitKeysEndEditingWhichResumesInTheSameField) {
  EntryForm form(console_);
  std::int32_t a = 1, b = 2;
  std::uint8_t house = 0;
  form.AddExitKey(kF2);
  form.AddExitKey(kEnter);  // wins over Enter as "next field"
  form.AddWholeField(Place("a"_cp, 11), "99", 0, 99, a);
  form.AddWholeField(Place("b"_cp, 12), "99", 0, 99, b);
  // Adding a field returns its index, here 2 as the third one added.
  const int choice = form.AddChoiceField(Place("house"_cp, 13, 30), 16,
                                         {std::string("ТОПОЦЕНТРИЧЕСКАЯ"_cp), std::string("ПЛАЦИДУС"_cp)}, house);
  EXPECT_EQ(choice, 2);
  terminal_.PushKeys({kDown});
  terminal_.PushText("42");
  terminal_.PushKey(kF2);
  EXPECT_EQ(form.Edit(), kF2);
  EXPECT_EQ(b, 42);  // the field is stored on the way out
  EXPECT_EQ(form.CurrentField(), 1);

  // Editing resumes in field 1, so one Down reaches the choice. Enter then ends the form instead
  // of moving on, because it was added as an exit key.
  terminal_.PushKeys({kDown, kEnter});
  EXPECT_EQ(form.Edit(), kEnter);
  EXPECT_EQ(form.CurrentField(), 2);
  // The caller steps the choice and edits again: the new text shows.
  house = 1;
  terminal_.PushKey(kEsc);
  EXPECT_EQ(form.Edit(), kEsc);
  EXPECT_EQ(Seen(13, 30, 45), "ПЛАЦИДУС        ");
  EXPECT_EQ(form.CurrentField(), 2);
}

TEST_F(EntryFormTest, CallerSetsTheCurrentField) {
  EntryForm form(console_);
  std::string name = "a b";
  std::int32_t year = 1990;
  form.AddTextField(Place("name"_cp, 11), 20, name);
  form.AddWholeField(Place("year"_cp, 12), "#9999", -3000, 3000, year);
  // The form will start in the year, so the typed digits go there and the name is not touched.
  form.SetCurrentField(1);
  terminal_.PushText("2000");
  terminal_.PushKey(kEsc);
  form.Edit();
  EXPECT_EQ(year, 2000);
  EXPECT_EQ(form.CurrentField(), 1);
  form.SetCurrentField(0);
  terminal_.PushText("Соколов_Петр"_cp);
  terminal_.PushKey(kEsc);
  form.Edit();
  EXPECT_EQ(name, "Соколов_Петр"_cp);
  // An index outside the list is ignored and the current field stays as it was.
  form.SetCurrentField(7);  // no such field
  EXPECT_EQ(form.CurrentField(), 0);
}

struct TextCase {
  const char* name;
  // Width is what the screen shows, and max_length is what the text may hold. With max_length 0
  // the width is the limit too: a width of 4 cuts "abcde" to "abcd", while width 3 with length 6
  // keeps it whole.
  int width;
  int max_length;
  std::string initial;
  std::vector<KeyCode> keys;
  std::string expected;  // CP866
};

class EntryFormText : public EntryFormTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(EntryFormText, EditsInPlace) {
  const TextCase& c = GetParam();
  EntryForm form(console_);
  std::string value = c.initial;
  form.AddTextField(Place("t"_cp, 11), c.width, value, c.max_length);
  terminal_.PushKeys(c.keys);
  terminal_.PushKey(kEsc);
  form.Edit();
  EXPECT_EQ(value, c.expected) << c.name;
}

// Going through an unsigned byte keeps a CP866 character above 127 from being sign-extended into
// another key code.
KeyCode Char(char c) { return static_cast<KeyCode>(static_cast<std::uint8_t>(c)); }

// The first character typed into a field replaces its text, unless an editing or cursor key came
// before it: typing A and b over "NonName" gives "Ab", but Right and then X in "Non" gives "NXon".
// Keys without a printable character, such as F5 or one made with character 0, leave the text
// alone.
INSTANTIATE_TEST_SUITE_P(
    Text, EntryFormText,
    ::testing::Values(
        TextCase{"typing_replaces", 10, 0, "NonName", {Char('A'), Char('b')}, "Ab"},
        TextCase{"cyrillic", 10, 0, "NonName", {MakeKey(0x19, 0x87), MakeKey(0x1E, 0xA0)}, std::string("За"_cp)},
        TextCase{"end_then_type_appends", 10, 0, "Non", {kEnd, Char('X')}, "NonX"},
        TextCase{"right_then_type_inserts", 10, 0, "Non", {kRight, Char('X')}, "NXon"},
        TextCase{"backspace_at_end", 10, 0, "Non", {kEnd, kBackspace}, "No"},
        TextCase{"backspace_at_start_does_nothing", 10, 0, "Non", {kBackspace}, "Non"},
        TextCase{"del_at_start", 10, 0, "Non", {kDel}, "on"},
        TextCase{"home_after_end", 10, 0, "Non", {kEnd, kHome, kDel}, "on"},
        TextCase{"left_stops_at_start", 10, 0, "Non", {kLeft, kLeft, kDel}, "on"},
        TextCase{"cut_at_width", 4, 0, "", {Char('a'), Char('b'), Char('c'), Char('d'), Char('e')}, "abcd"},
        TextCase{"longer_than_width", 3, 6, "", {Char('a'), Char('b'), Char('c'), Char('d'), Char('e')}, "abcde"},
        TextCase{"control_keys_not_typed", 10, 0, "ab", {kEnd, kF5, MakeKey(0x1E, 0), kCtrlEnter}, "ab"},
        TextCase{"space_is_typed", 10, 0, "ab", {kEnd, kSpace, Char('c')}, "ab c"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryFormTest, LongTextScrollsInsideItsField) {
  EntryForm form(console_);
  std::string directory;
  // Five columns are shown, but up to 79 characters are kept.
  form.AddTextField(Place("dir"_cp, 11), 5, directory, 79);
  terminal_.PushText("C:\\WORK\\A");
  terminal_.PushKey(kEsc);
  form.Edit();
  EXPECT_EQ(directory, "C:\\WORK\\A");
  // At the Esc the end of the text was in view, the cursor after it.
  EXPECT_EQ(Seen(11, 22, 26), "RK\\A ");
  // The text is 9 characters long and the cursor stands after them, so the view covers positions 5
  // to 9 and the cursor is in its last column, 22 + 4.
  EXPECT_EQ(terminal_.ShownCursor().column, 26);
  // A new Edit starts again at the beginning of the text, so the view moves back with the cursor.
  terminal_.PushKey(kEsc);
  form.Edit();
  EXPECT_EQ(Seen(11, 22, 26), "C:\\WO");
  EXPECT_EQ(terminal_.ShownCursor().column, 22);
  // FieldText gives the part in view, not the whole stored text.
  EXPECT_EQ(form.FieldText(0), "C:\\WO");
}

TEST_F(EntryFormTest, PictureTextFieldIsAsWideAsThePicture) {
  EntryForm form(console_);
  std::string dummy;
  // This overload takes its width from the picture: four places, so "abcdef" is cut to "abcd".
  form.AddTextField(Place("x"_cp, 11), "cccc", dummy);
  terminal_.PushText("abcdef");
  terminal_.PushKey(kEsc);
  form.Edit();
  EXPECT_EQ(dummy, "abcd");
}

TEST_F(EntryFormTest, YesNoTakesOnlyYOrN) {
  EntryForm form(console_);
  bool pluto = false, check = true;
  form.AddYesNoField(Place("pluto"_cp, 11, 28), pluto);
  form.AddYesNoField(Place("check"_cp, 12, 28), check);
  // A small y is taken and shown as a capital. The x is refused with a message, and the second
  // field stays true.
  terminal_.PushKeys({Char('y'), kDown, Char('x')});
  terminal_.PushKey(kEsc);
  form.Edit();
  EXPECT_TRUE(pluto);
  EXPECT_TRUE(check);
  EXPECT_EQ(Seen(25, 1, 15), "Введите Y или N");
  EXPECT_EQ(Seen(11, 28, 28), "Y");
  EXPECT_EQ(Seen(12, 28, 28), "Y");
  // Editing goes on in the second field, where the last Edit ended, so the N reaches check and
  // leaves pluto alone.
  terminal_.PushKeys({Char('N'), kEsc});
  form.Edit();
  EXPECT_FALSE(check);
  EXPECT_EQ(Seen(12, 28, 28), "N");
}

TEST_F(EntryFormTest, SpaceStepsAChoiceRoundItsTexts) {
  EntryForm form(console_);
  std::int32_t mode = 0;
  // The field runs over columns 43 to 79, all 37 of which are painted, so a shorter text leaves
  // nothing of a longer one behind.
  form.AddChoiceField(Place("mode"_cp, 11, 43), 37,
                      {std::string("ТОЛЬКО КРУГ"_cp), std::string("КРУГ И АСПЕКТЫ"_cp), std::string("ТОЛЬКО АСПЕКТЫ"_cp)},
                      mode);
  terminal_.PushKeys({kSpace, kSpace, kEsc});
  form.Edit();
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(Seen(11, 43, 56), "ТОЛЬКО АСПЕКТЫ");
  EXPECT_EQ(Seen(11, 57, 79), std::string(23, ' '));
  // From the last text, index 2, Space goes round to 0.
  terminal_.PushKeys({kSpace, kEsc});
  form.Edit();
  EXPECT_EQ(mode, 0);
  // The form must cope with a number it has no text for, since the variable belongs to the caller.
  mode = 9;  // outside the list: shown blank
  terminal_.PushKey(kEsc);
  form.Edit();
  EXPECT_EQ(Seen(11, 43, 79), std::string(37, ' '));
}

TEST_F(EntryFormTest, ByteFieldsAreEditedInPlace) {
  EntryForm form(console_);
  std::uint8_t cycles = 5;
  // A byte is edited as a number: typing 7 stores 7, not the character's code.
  form.AddWholeField(Place("cycles"_cp, 11, 60), "9", 1, 9, cycles);
  // The 0 is below the lowest value, 1, so its Enter is refused and the form stays put; the 7 is
  // then accepted. With a single field, Enter comes back to the same one, and Esc has to end the
  // form.
  terminal_.PushKeys({Char('0'), kEnter, Char('7'), kEnter, kEsc});
  form.Edit();
  EXPECT_EQ(cycles, 7);
  EXPECT_EQ(terminal_.Tones().size(), 1u);  // the 0 was refused
}

TEST_F(EntryFormTest, KeysComeFromTheConsoleKeySource) {
  EntryForm form(console_);
  std::int32_t month = 1;
  form.AddWholeField(Place("m"_cp, 11), "99", 1, 12, month);
  std::vector<KeyCode> script{Char('1'), Char('1'), kEsc};
  std::size_t next = 0;
  // The lambda hands out one key a call; at() throws if the form asks for more than the three keys
  // given.
  console_.SetKeySource([&] { return script.at(next++); });
  EXPECT_EQ(form.Edit(), kEsc);
  EXPECT_EQ(month, 11);
  // With a key source set, the terminal's own queue is not read at all.
  EXPECT_EQ(terminal_.ReadCount(), 0);
  EXPECT_GE(terminal_.ShowCount(), 1);  // each key read showed the screen first
}

TEST_F(EntryFormTest, MessagePlaceCanBeChanged) {
  EntryForm form(console_);
  std::int32_t month = 1;
  // Column, row and colour of the message, in that order.
  form.SetMessagePlace(20, 12, 0x4A);
  form.AddWholeField(Place("m"_cp, 11), "99", 1, 12, month);
  terminal_.PushText("99");
  terminal_.PushKeys({kEnter, kEsc});
  form.Edit();
  // The message is 30 characters long and so fills columns 20 to 49.
  EXPECT_EQ(Seen(12, 20, 49), "Допустимые значения от 1 до 12");
  EXPECT_EQ(SeenAttribute(20, 12), 0x4A);
  EXPECT_EQ(month, 1);
}

}  // namespace
}  // namespace radix::kit
