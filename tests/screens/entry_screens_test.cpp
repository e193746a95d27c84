#include "screens/entry_screens.h"

#include <gtest/gtest.h>

#include <set>

#include "chart/chart_list.h"
#include "chart/sexagesimal.h"
#include "screens/screen_session.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

using namespace kit::keys;
using testing::ScreenSession;

// Natal form fields: 0 name, 1 year, 2 month, 3 day, 4 time, 5 latitude,
// 6 longitude, 7 the closing field. The first character typed in a field
// replaces its text.
class EntryScreens : public ScreenSession {
 protected:
  // F3 with the values typed into the date fields and the time, then Esc.
  void TypeNatalDate(std::string_view year, std::string_view month, std::string_view day,
                               std::string_view time, std::vector<kit::KeyCode> after = {kEsc}) {
    Run(Join({{kF3, kDown}, Typed(year), {kDown}, Typed(month), {kDown}, Typed(day), {kDown}, Typed(time),
                     after}));
  }
  const ChartSlot& Natal() const { return state.charts[kNatalSlot]; }
  const ChartSlot& Transit() const { return state.charts[kTransitSlot]; }
};

TEST_F(EntryScreens, NatalFormShowsLocalTimePackedPlaceAndTheCorrectionInItsTitle) {
  // The start chart: 2 April 1963, 1.5 h Greenwich = 4.5 h local, at 55, 37.
  Run({kF3, kEsc});
  const kit::CellGrid* form = FrameWith(10, "Натальная дата  ПОПРАВКА НА ГРИНВИЧ=3 ЧАС.");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(kit::RegionText(*form, {10, 10, 79, 10}).front(), "╒═════════════Натальная дата  ПОПРАВКА НА ГРИНВИЧ=3 ЧАС.═════════════╕");
  // Prompts from column 11; fields from 22 (23 for the time and the
  // longitude, 24 for the latitude), right-aligned in their pictures.
  EXPECT_EQ(TextAt(*form, 10, 11, 19), "│ Имя.......NonName");
  EXPECT_EQ(TextAt(*form, 11, 12, 16), " Год....... 1963");
  EXPECT_EQ(TextAt(*form, 11, 13, 13), " Месяц..... 4");
  EXPECT_EQ(TextAt(*form, 11, 14, 13), " День...... 2");
  EXPECT_EQ(TextAt(*form, 11, 15, 38), " Час.......   4.3000часов.минут/секунд");
  EXPECT_EQ(TextAt(*form, 11, 16, 39), " Широта....   55.0000 Град.минут/секунд");
  EXPECT_EQ(TextAt(*form, 11, 17, 39), " Долгота...   37.0000 Град.минут/секунд");
  EXPECT_EQ(TextAt(*form, 11, 18, 68), "Окончив редактирование войдите в это поле и нажмите клавишу ESC     ");
  EXPECT_EQ(TextAt(*form, 10, 19, 1), "╘");
  EXPECT_EQ(kit::AttributeAt(*form, 10, 10), 0x74);
  EXPECT_EQ(kit::AttributeAt(*form, 30, 10), 0x74) << "the title";
  EXPECT_EQ(kit::AttributeAt(*form, 11, 12), 0x79) << "a prompt";
  EXPECT_EQ(kit::AttributeAt(*form, 22, 11), 0x2F) << "the name field, where editing starts";
  EXPECT_EQ(kit::AttributeAt(*form, 22, 12), 0x1E) << "another field";
  EXPECT_EQ(kit::AttributeAt(*form, 78, 11), 0x13) << "inside the frame";
}

TEST_F(EntryScreens, LocalTimeTypedIsStoredAsGreenwichTime) {
  struct Case {
    const char* year;
    const char* month;
    const char* day;
    const char* time;
    CalendarDate greenwich;
    const char* entry;
  };
  const Case cases[] = {
      // Correction 3: 1 January 1990, 01.3000 local is 22.5 h on the day before.
      {"1990", "1", "1", "1.3", {1989, 12, 31, 22.5}, "NonName 31.12.1989.22:3000(55.0000,37.0000)"},
      // 75 seconds count as one more minute and no seconds.
      {"1990", "6", "15", "12.3075", {1990, 6, 15, 9.0 + 31.0 / 60}, "NonName 15.6.1990.9:3100(55.0000,37.0000)"},
      {"-500", "3", "1", "0", {-500, 2, 28, 21.0}, "NonName 28.2.-500.21:0000(55.0000,37.0000)"},
  };
  for (const Case& c : cases) {
    SetStartState(state, 0);
    TypeNatalDate(c.year, c.month, c.day, c.time);
    EXPECT_EQ(Natal().year, c.greenwich.year) << c.time;
    EXPECT_EQ(Natal().month, c.greenwich.month) << c.time;
    EXPECT_EQ(Natal().day, c.greenwich.day) << c.time;
    EXPECT_NEAR(Natal().time_of_day, c.greenwich.hour, 1e-6) << c.time;  // a millisecond
    EXPECT_DOUBLE_EQ(Natal().moment, MomentFromDate(Natal().year, Natal().month, Natal().day, Natal().time_of_day));
    EXPECT_EQ(state.chart_list.Entry(1).text, Cp866FromUtf8(c.entry));
    EXPECT_EQ(kit::ScreenText(Closing())[3], std::string("  R ") + c.entry);
  }
}

TEST_F(EntryScreens, NamePlaceAndAnEmptyName) {
  Run(Join({{kF3}, Typed("Соколов_Петр"), {kDown, kDown, kDown, kDown, kDown}, Typed("-33.3"), {kDown},
            Typed("-70.4530"), {kEsc}}));
  EXPECT_EQ(Natal().name, Cp866FromUtf8("Соколов_Петр"));
  EXPECT_NEAR(Natal().geo_latitude, -33.5, 1e-12);
  EXPECT_NEAR(Natal().geo_longitude, -(70.0 + 45.0 / 60 + 30.0 / 3600), 1e-12);
  EXPECT_EQ(state.chart_list.Entry(1).text, Cp866FromUtf8("Соколов_Петр 2.4.1963.1:3000(-33.3000,-70.4530)"));

  // Del on every character leaves the name empty: it is stored as NonName.
  std::vector<kit::KeyCode> keys = {kF3, kHome};
  keys.insert(keys.end(), 12, kDel);
  keys.push_back(kEsc);
  Run(keys);
  EXPECT_EQ(Natal().name, "NonName");
}

TEST_F(EntryScreens, ANameWithASpaceIsRefusedUntilItIsChanged) {
  Run(Join({{kF3}, Typed("Соколов Петр"), {kEsc, kEnter}, Typed("Соколов_Петр"), {kEsc}}));
  const kit::CellGrid* box = FrameWith(13, "Имя не должно содержать пробелов");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(TextAt(*box, 20, 12, 36), "╒════════════Сообщение════════════╕ ");
  EXPECT_EQ(TextAt(*box, 21, 13, 32), "Имя не должно содержать пробелов");
  EXPECT_EQ(TextAt(*box, 21, 14, 20), "Используйте знак \"_\"");
  EXPECT_EQ(TextAt(*box, 21, 15, 22), "Например: Соколов_Петр");
  EXPECT_EQ(kit::AttributeAt(*box, 21, 13), 0x4E);
  EXPECT_EQ(kit::AttributeAt(*box, 35, 12), 0x4A) << "the title";
  EXPECT_EQ(kit::AttributeAt(*box, 30, 12), 0x4E) << "the frame";
  // After the message the name field is edited again; the new name is kept.
  EXPECT_EQ(Natal().name, Cp866FromUtf8("Соколов_Петр"));
  EXPECT_EQ(state.chart_list.Entry(1).text.substr(0, 13), Cp866FromUtf8("Соколов_Петр "));
}

TEST_F(EntryScreens, ADayTheMonthDoesNotHaveIsRefused) {
  struct Case {
    const char* year;
    const char* month;
    const char* day;
    const char* message;  // empty: accepted
  };
  const Case cases[] = {
      {"1990", "2", "30", "Допустимые значения от 1 до 28"},
      {"1990", "4", "31", "Допустимые значения от 1 до 30"},
      {"1991", "2", "29", "Допустимые значения от 1 до 28"},
      {"1900", "2", "29", "Допустимые значения от 1 до 28"},
      {"1500", "2", "29", ""},  // a Julian leap year
      {"1992", "2", "29", ""},
      {"1990", "1", "31", ""},
  };
  for (const Case& c : cases) {
    SetStartState(state, 0);
    // On a refusal the day field is edited again: 1 is typed there.
    TypeNatalDate(c.year, c.month, c.day, "12", Join({{kEsc, kEnter}, Typed("1"), {kEsc}}));
    const bool refused = *c.message != '\0';
    EXPECT_EQ(FrameWith(13, "Такого дня в этом месяце нет") != nullptr, refused) << c.year << "-" << c.month;
    if (refused) {
      EXPECT_TRUE(Showed(c.message)) << c.message;
      EXPECT_EQ(Natal().day, 1);
      EXPECT_EQ(Natal().month, std::atoi(c.month));
    } else {
      // Esc ended the form at once: the Enter went to the main screen
      // (which placed entry 1), "1" and Esc did nothing there.
      EXPECT_EQ(Natal().day, std::atoi(c.day));
    }
  }
}

TEST_F(EntryScreens, APlaceWhoseMinutesCarryItPastTheRangeIsRefused) {
  const struct {
    int field;  // 5 latitude, 6 longitude
    const char* typed;
    const char* message;  // empty: accepted
  } cases[] = {
      {5, "89.75", "Широта должна быть от -90 до 90 градусов"},     // 90 degrees 15 minutes
      {5, "-89.61", "Широта должна быть от -90 до 90 градусов"},
      {5, "-89.5960", ""},  // 59 minutes and 60 seconds: 90 degrees
      {5, "90", ""},
      {6, "179.9", "Долгота должна быть от -180 до 180 градусов"},
      {6, "179.60", ""},
      {6, "-180", ""},
  };
  for (const auto& c : cases) {
    SetStartState(state, 0);
    std::vector<kit::KeyCode> keys = {kF3};
    keys.insert(keys.end(), static_cast<std::size_t>(c.field), kDown);
    // On a refusal the same field is edited again: 10 is typed there.
    Run(Join({keys, Typed(c.typed), {kEsc, kEnter}, Typed("10"), {kEsc}}));
    const bool refused = *c.message != '\0';
    EXPECT_EQ(refused ? FrameWith(13, c.message) != nullptr : !Showed("должна быть от"), true) << c.typed;
    const double stored = c.field == 5 ? Natal().geo_latitude : Natal().geo_longitude;
    EXPECT_NEAR(stored, refused ? 10.0 : FromPacked(std::atof(c.typed)), 1e-9) << c.typed;
    ChartSlot back;
    EXPECT_TRUE(LoadEntry(state.chart_list, 1, back)) << "entry 1 reads back: " << c.typed;
  }
}

TEST_F(EntryScreens, F2ChangesTheCorrectionForTheWayBack) {
  // 12.0000 local is shown for Greenwich 9 h; with the correction changed to
  // 4 the same local time is stored as Greenwich 8 h.
  state.charts[kNatalSlot].time_of_day = 9.0;
  Run(Join({{kF3, kF2}, Typed("4"), {kEsc, kEsc}}));
  const kit::CellGrid* prompt = FrameWith(12, "ВВЕДИТЕ ПОПРАВКУ НА ГРИНВИЧ");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(TextAt(*prompt, 20, 11, 36), "╒═══════Enter-ВВОД Esc-ВЫХОД═══════╕");
  EXPECT_EQ(TextAt(*prompt, 20, 12, 36), "│ВВЕДИТЕ ПОПРАВКУ НА ГРИНВИЧ 3.00  │") << "the field being edited";
  EXPECT_EQ(kit::AttributeAt(*prompt, 21, 12), 0x2F);
  EXPECT_EQ(kit::AttributeAt(*prompt, 20, 11), 0x2F);
  EXPECT_EQ(TextAt(*prompt, 11, 15, 20), " Час.......  12.0000");
  EXPECT_NE(FrameWith(10, "Натальная дата  ПОПРАВКА НА ГРИНВИЧ=4 ЧАС."), nullptr);
  EXPECT_EQ(state.settings.greenwich_correction, 4);
  EXPECT_NEAR(Natal().time_of_day, 8.0, 1e-6);
  EXPECT_EQ(Natal().day, 2);

  // The next opening shows Greenwich 8 h as 12.0000 with the new correction.
  Run({kF3, kEsc});
  EXPECT_NE(FrameWith(15, " Час.......  12.0000"), nullptr);
}

// Hours and minutes, typed as the other times: India, Nepal, Newfoundland.
TEST_F(EntryScreens, TheCorrectionTakesHoursAndMinutes) {
  const struct {
    const char* typed;
    double correction;
    const char* title;
    double greenwich_hour;  // of 12.0000 local on 2 April 1963
  } cases[] = {
      {"5.30", 5.5, "ПОПРАВКА НА ГРИНВИЧ=5.30 ЧАС.", 6.5},
      {"5.45", 5.75, "ПОПРАВКА НА ГРИНВИЧ=5.45 ЧАС.", 6.25},
      {"-3.30", -3.5, "ПОПРАВКА НА ГРИНВИЧ=-3.30 ЧАС.", 15.5},
      {"2.3017", 2.5, "ПОПРАВКА НА ГРИНВИЧ=2.30 ЧАС.", 9.5},  // seconds rounded to the minute
      {"-0.30", -0.5, "ПОПРАВКА НА ГРИНВИЧ=-0.30 ЧАС.", 12.5},
      {"4", 4.0, "ПОПРАВКА НА ГРИНВИЧ=4 ЧАС.", 8.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    state.settings.greenwich_correction = 3.0;
    state.charts[kNatalSlot].time_of_day = 9.0;  // 12.0000 local with 3
    Run(Join({{kF3, kF2}, Typed(c.typed), {kEsc, kEsc}}));
    EXPECT_DOUBLE_EQ(state.settings.greenwich_correction, c.correction);
    EXPECT_NE(FrameWith(10, c.title), nullptr);
    EXPECT_NEAR(Natal().time_of_day, c.greenwich_hour, 1e-6);
  }
  // Shown again as typed.
  state.settings.greenwich_correction = 5.5;
  Run({kF3, kF2, kEsc, kEsc});
  EXPECT_NE(FrameWith(12, "ВВЕДИТЕ ПОПРАВКУ НА ГРИНВИЧ 5.30"), nullptr);
}

TEST_F(EntryScreens, TheCorrectionPromptRefusesWhatIsOutsideItsRange) {
  Run(Join({{kF3, kF2}, Typed("25"), {kEnter}, Typed("-24"), {kEsc, kEsc}}));
  EXPECT_TRUE(Showed("Допустимые значения от -24 до 24"));
  EXPECT_EQ(state.settings.greenwich_correction, -24);
  EXPECT_NE(FrameWith(10, "Натальная дата  ПОПРАВКА НА ГРИНВИЧ=-24 ЧАС."), nullptr);
}

TEST_F(EntryScreens, TransitFormShowsOnlyTheDateAndADayOfOneBecomesTwo) {
  // The start transit: 20 November 1991, 0 h Greenwich = 3 h local.
  Run(Join({{kAltF3, kDown, kDown}, Typed("1"), {kEsc}}));
  // The form as it was when the day had been typed.
  const kit::CellGrid* form = LastFrameWith(10, "Начало транзитной даты  ПОПРАВКА НА ГРИНВИЧ=3 ЧАС.");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(TextAt(*form, 11, 11, 16), " Год....... 1991");
  EXPECT_EQ(TextAt(*form, 11, 13, 13), " День......1 ") << "the field being edited";
  EXPECT_EQ(TextAt(*form, 11, 14, 20), " Час.......   3.0000");
  EXPECT_EQ(TextAt(*form, 11, 15, 22), "Окончив редактирование");
  EXPECT_EQ(TextAt(*form, 10, 16, 1), "╘") << "the frame ends on row 16";
  EXPECT_FALSE(Showed("Имя......."));
  EXPECT_FALSE(Showed("Широта"));
  // 1 November 03:00 local is 1 November 0 h Greenwich: stored as the 2nd.
  EXPECT_EQ(Transit().day, 2);
  EXPECT_EQ(Transit().month, 11);
  EXPECT_NEAR(Transit().time_of_day, 0.0, 1e-9);
  EXPECT_DOUBLE_EQ(Transit().moment, MomentFromDate(1991, 11, 2, Transit().time_of_day));
  EXPECT_EQ(state.chart_list.Entry(2).text, Cp866FromUtf8("ТРАНЗИТ 2.11.1991.0:0000(55.0000,37.0000)"));
  EXPECT_EQ(TextAt(Closing(), 1, 5, 14), "  T ТРАНЗИТ 2.");
}

TEST_F(EntryScreens, TheScreenComesBackAndTheClockRunsWhileTheFormWaits) {
  terminal.script.PushKey(kF3);
  terminal.script.PushKey(kEsc, 3000);  // three seconds on the form
  terminal.script.PushKey(kAltX);
  terminal.frames.clear();
  MainScreen(console, state, steps);
  const kit::CellGrid& before = terminal.frames.front();
  std::set<std::string> clocks;
  for (const auto& frame : terminal.frames)
    if (kit::RowText(frame, 10).find("Натальная дата") != std::string::npos)
      clocks.insert(kit::RowText(frame, 2).substr(30));
  EXPECT_GE(clocks.size(), 3u) << "the clock ticks over the form";
  // Every cell but the clock's is as it was.
  const kit::CellGrid& after = Closing();
  for (int row = 1; row <= 25; ++row) {
    if (row != 2) {
      EXPECT_EQ(kit::RowText(after, row), kit::RowText(before, row)) << row;
    }
  }
  EXPECT_EQ(kit::AttributeMap(after), kit::AttributeMap(before));
}

TEST(EntryFrameTitle, CutToSixtyCharacters) {
  EXPECT_EQ(EntryFrameTitle(kNatalEntryTitle, true, 3), "Натальная дата  ПОПРАВКА НА ГРИНВИЧ=3 ЧАС."_cp);
  EXPECT_EQ(EntryFrameTitle(kNatalEntryTitle, false, 3), kNatalEntryTitle);
  EXPECT_EQ(EntryFrameTitle(std::string(70, 'x'), true, 3), std::string(60, 'x'));
}

}  // namespace
}  // namespace radix
