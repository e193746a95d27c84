/*
 * Drives the F6 setup form from the main screen and checks its layout and colours, the stepping of
 * choice fields, the typing of values with their ranges, and the ending of the buffer directory. A
 * test reaches a field by as many Downs as the field's number, and Esc both stores what was typed
 * and closes the form. Results are read from the settings in the state and from the kept frames.
 * The state lasts from one run to the next within a test, so cases that need the start values set
 * them again. The directory rule is also tested directly, without a screen.
 */
#include "screens/setup_screen.h"

#include <gtest/gtest.h>

#include "screens/screen_session.h"

namespace radix {
namespace {

using namespace kit::keys;
using testing::ScreenSession;

class SetupScreenTest : public ScreenSession {
 protected:
  // F6, Down to the field, the keys there, Esc.
  void OnField(int field, const std::vector<kit::KeyCode>& keys) {
    std::vector<kit::KeyCode> all = {kF6};
    // The field's number is its distance from the first field, so field 0 takes no Down at all.
    all.insert(all.end(), static_cast<std::size_t>(field), kDown);
    all.insert(all.end(), keys.begin(), keys.end());
    all.push_back(kEsc);
    Run(all);
  }
};

TEST_F(SetupScreenTest, TheFormOverTheWholeScreen) {
  Run({kF6, kEsc});
  const kit::CellGrid* form = FrameWith(1, " Установка параметров ");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(TextAt(*form, 1, 1, 1), "╒");
  EXPECT_EQ(TextAt(*form, 80, 25, 1), "╛");
  // The caption is compared as the form spells it, letter for letter.
  EXPECT_EQ(TextAt(*form, 36, 25, 9), "Ecs-Выход");
  EXPECT_EQ(kit::AttributeAt(*form, 36, 25), 0x30);
  EXPECT_EQ(kit::AttributeAt(*form, 1, 1), 0x12);
  EXPECT_EQ(kit::AttributeAt(*form, 30, 1), 0x30) << "the title";
  EXPECT_EQ(TextAt(*form, 2, 5, 3), "░░░") << "B0h in 12h";
  EXPECT_EQ(kit::AttributeAt(*form, 2, 5), 0x12);
  // The start values in their fields; editing starts on the first one.
  // Prompts and fields where they stand: a field may cover the last
  // character of its prompt.
  EXPECT_EQ(TextAt(*form, 4, 3, 24), "Буфферная директория...░");
  // The field being edited has its own colour, 5Eh; the database field on row 22, not being
  // edited, shows 1Eh.
  EXPECT_EQ(kit::AttributeAt(*form, 28, 3), 0x5E);
  // From column 4, 25 characters end on column 28, so the last one is the value and the rest is
  // the prompt with its filling.
  EXPECT_EQ(TextAt(*form, 4, 21, 25), " ПЛУТОН из Б.Д.........░N");
  EXPECT_EQ(TextAt(*form, 4, 22, 32), "Собственная Б.Д.......░░FAST.ddd");
  EXPECT_EQ(kit::AttributeAt(*form, 28, 22), 0x1E);
  EXPECT_EQ(kit::AttributeAt(*form, 4, 22), 0x70);
  EXPECT_EQ(TextAt(*form, 30, 11, 23), "Планета в последних 5.0");
  EXPECT_EQ(TextAt(*form, 30, 12, 23), " Угол РАЗДВИЖКИ.....0.0");
  // The prompt takes 13 columns, 30 to 42, and the choice follows at once from column 43. The test
  // of the choice fields reads the same column.
  EXPECT_EQ(TextAt(*form, 30, 13, 34), "Асп. ТРАНЗИТАПолное аспектирование");
  EXPECT_EQ(TextAt(*form, 30, 14, 24), " ПЕЧАТЬ      ТОЛЬКО КРУГ");
  EXPECT_EQ(TextAt(*form, 30, 15, 29), "СИСТЕМА ДОМОВТОПОЦЕНТРИЧЕСКАЯ");
  EXPECT_EQ(TextAt(*form, 30, 17, 17), "Сфер. геометрия N");
  EXPECT_EQ(TextAt(*form, 30, 18, 31), "Количество вычисляемых циклов 5");
  EXPECT_EQ(TextAt(*form, 30, 19, 31), "Дирекциии в информ. файле     Y");
  EXPECT_EQ(TextAt(*form, 30, 20, 31), "Прогрессивный формат в таблицеN");
  EXPECT_EQ(TextAt(*form, 35, 21, 26), "Проверка принтера░░░░░░░░Y");
  // Closed, the main screen is back as it was.
  EXPECT_TRUE(SameButTheClock(Opening(), Closing()));
}

TEST_F(SetupScreenTest, EnterStepsTheChoiceFieldsRound) {
  struct Case {
    int field;
    int enters;
    int expected;
    const char* shown;  // the text on the form after the last Enter
  };
  // One Enter more than the last choice returns to 0: the sixth for the house systems (0 to 5),
  // the fourth for the transit aspects (0 to 3), the third for the print mode (0 to 2).
  const Case cases[] = {
      {kHouseSystemField, 1, 1, "ПЛАЦИДУС"},
      {kHouseSystemField, 5, 5, "РАВНОДОМНАЯ ОТНОСИТЕЛЬНО - ASC"},
      {kHouseSystemField, 6, 0, "ТОПОЦЕНТРИЧЕСКАЯ"},
      {kTransitAspectModeField, 3, 3, "При наличии соотв. аспектa в РАДИКСЕ"},
      {kTransitAspectModeField, 4, 0, "Полное аспектирование"},
      {kPrintModeField, 2, 2, "ТОЛЬКО АСПЕКТЫ"},
      {kPrintModeField, 3, 0, "ТОЛЬКО КРУГ"},
  };
  for (const Case& c : cases) {
    // Without this a case would go on from the choice the case before it left, and the counts of
    // Enters would no longer fit.
    SetStartState(state, 0);
    OnField(c.field, std::vector<kit::KeyCode>(static_cast<std::size_t>(c.enters), kEnter));
    const Settings& s = state.settings;
    const int value = c.field == kHouseSystemField          ? static_cast<int>(s.chart.house_system)
                      : c.field == kTransitAspectModeField ? s.transit_aspect_mode
                                                           : s.print_mode;
    EXPECT_EQ(value, c.expected) << c.field << " " << c.enters;
    // The three choice fields are neighbours both in number and on the form: transit aspects on
    // row 13, print mode on 14, house system on 15.
    const int row = 13 + (c.field - kTransitAspectModeField);
    // The last frame with the title is wanted, since earlier ones show the choices passed on the
    // way.
    const kit::CellGrid* form = LastFrameWith(1, " Установка параметров ");
    ASSERT_NE(form, nullptr);
    // The whole field of 37 columns is compared, so the tail of a longer earlier choice would be
    // noticed. The padding is counted in CP866, one byte a column; in UTF-8 a Cyrillic letter has
    // two bytes. \"ПЛАЦИДУС\" is 8 columns and gets 29 spaces.
    EXPECT_EQ(TextAt(*form, 43, row, 37),
              std::string(c.shown) + std::string(37 - Cp866FromUtf8(c.shown).size(), ' '));
  }
}

TEST_F(SetupScreenTest, EnterOnAnotherFieldAndEscOnAChoiceFieldChangeNothing) {
  OnField(kCycleCountField, {kEnter, kEnter});
  EXPECT_EQ(state.settings.cycle_count, 5);
  EXPECT_EQ(state.settings.chart.house_system, 0);
  // Two steps, then Esc on the same field: the choice stays where Enter left it.
  OnField(kHouseSystemField, {kEnter, kEnter});
  EXPECT_EQ(state.settings.chart.house_system, 2);
  // Seven Downs pass the other two choice fields and stop on the house system; without Enter the
  // choice must stay 2, as the run before left it.
  Run({kF6, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kEsc});
  EXPECT_EQ(state.settings.chart.house_system, 2);
}

TEST_F(SetupScreenTest, ValuesTypedStayAndAreShownAtTheNextOpening) {
  // Three Downs lead to the cusp orb and one more to the spread angle; four then pass the three
  // choice fields to the spherical geometry, and from there each field is one Down away. The last
  // value has no Down after it, so Esc must store it.
  Run(Join({{kF6, kDown, kDown, kDown}, Typed("3.5"), {kDown}, Typed("2"), {kDown, kDown, kDown, kDown},
            Typed("Y"), {kDown}, Typed("7"), {kDown}, Typed("N"), {kDown}, Typed("y"), {kDown}, Typed("n"),
            {kEsc}}));
  const Settings& s = state.settings;
  EXPECT_DOUBLE_EQ(s.chart.cusp_orb, 3.5);
  EXPECT_DOUBLE_EQ(s.spread_angle, 2.0);
  EXPECT_TRUE(s.spherical_geometry);
  EXPECT_EQ(s.cycle_count, 7);
  EXPECT_FALSE(s.directions_in_info_file);
  EXPECT_TRUE(s.progressive_format);
  EXPECT_FALSE(s.printer_check);

  Run({kF6, kEsc});
  const kit::CellGrid* form = FrameWith(1, " Установка параметров ");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(TextAt(*form, 50, 11, 3), "3.5");
  // The value is shown in the form's own format, not as typed: \"2\" comes back as 2.0, and the
  // small \"y\" and \"n\" come back as capitals.
  EXPECT_EQ(TextAt(*form, 50, 12, 3), "2.0");
  EXPECT_EQ(TextAt(*form, 46, 17, 1), "Y");
  EXPECT_EQ(TextAt(*form, 60, 18, 1), "7");
  EXPECT_EQ(TextAt(*form, 60, 19, 1), "N");
  EXPECT_EQ(TextAt(*form, 60, 20, 1), "Y");
  EXPECT_EQ(TextAt(*form, 60, 21, 1), "N");
}

TEST_F(SetupScreenTest, OutOfRangeValuesAreRefusedAndTheOldOnesKept) {
  // 0 is just under the least value, 1. The orb below gets 11, just over its greatest, 10, and
  // both fields must keep their start values.
  OnField(kCycleCountField, Join({Typed("0"), {kDown}}));
  EXPECT_TRUE(Showed("Допустимые значения от 1 до 9"));
  EXPECT_EQ(state.settings.cycle_count, 5);
  OnField(kCuspOrbField, Join({Typed("11"), {kDown}}));
  EXPECT_TRUE(Showed("Допустимые значения от -1 до 10"));
  EXPECT_DOUBLE_EQ(state.settings.chart.cusp_orb, 5.0);
}

TEST_F(SetupScreenTest, TheBufferDirectoryEndsWithASeparator) {
  // A slash is added unless the name already ends in a separator or a colon. It is a forward slash
  // even after a name with backslashes: \"C:\\\\TMP\" becomes \"C:\\\\TMP/\".
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"C:\\TMP", "C:\\TMP/"}, {"C:", "C:"}, {"/tmp/radix", "/tmp/radix/"}, {"/tmp/", "/tmp/"}, {"out", "out/"},
  };
  for (const auto& c : cases) {
    SetStartState(state, 0);
    // The directory is the first field, so the text is typed right after F6 without a Down.
    Run(Join({{kF6}, Typed(c.typed), {kEsc}}));
    EXPECT_EQ(state.settings.buffer_directory, c.stored) << c.typed;
  }
  // Left empty, it stays empty.
  SetStartState(state, 0);
  Run({kF6, kEsc});
  EXPECT_EQ(state.settings.buffer_directory, "");
}

// The limit of 79 counts the separator too: 78 characters and a slash just fit, while after 79
// characters there is no room and the name stays without one.
TEST(WithDirectorySeparator, KeepsTheDosEndingsAndCutsTo79) {
  EXPECT_EQ(WithDirectorySeparator(""), "");
  EXPECT_EQ(WithDirectorySeparator("A\\"), "A\\");
  EXPECT_EQ(WithDirectorySeparator("A:"), "A:");
  EXPECT_EQ(WithDirectorySeparator("A"), "A/");
  EXPECT_EQ(WithDirectorySeparator(std::string(79, 'd')), std::string(79, 'd'));
  EXPECT_EQ(WithDirectorySeparator(std::string(78, 'd')), std::string(78, 'd') + "/");
}

TEST_F(SetupScreenTest, AChangedDatabaseFileIsTheOneF7Uses) {
  // Any line other than 1 would do here; it makes the return to the first line visible.
  state.database_file_line = 12;
  std::vector<kit::KeyCode> keys = {kF6, kDown, kDown};
  Run(Join({keys, Typed("MY.ddd"), {kEsc}}));
  EXPECT_EQ(state.settings.database_file, "MY.ddd");
  EXPECT_EQ(state.database_file_line, 1) << "the new file is read from its first line";

  // The same name typed again keeps the line.
  state.database_file_line = 5;
  // The settings still hold MY.ddd from the run before, so the line is reset by a change of name
  // and not by mere typing in the field.
  Run(Join({keys, Typed("MY.ddd"), {kEsc}}));
  EXPECT_EQ(state.database_file_line, 5);
}

}  // namespace
}  // namespace radix
