// F4 on the natal form: the place from the atlas (a fixture of 13 places),
// its coordinates and the correction at the form's date and time.
#include "screens/place_search.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "chart/sexagesimal.h"
#include "screens/entry_screens.h"
#include "screens/screen_session.h"

namespace radix {
namespace {

using namespace kit::keys;
using testing::ScreenSession;

class PlaceSearch : public ScreenSession {
 protected:
  void SetUp() override {
    ScreenSession::SetUp();
    AtlasLoad loaded = LoadAtlasFile(std::string(RADIX_SOURCE_DIR) + "/tests/atlas/data/places.dat");
    ASSERT_TRUE(loaded.atlas.has_value());
    state.atlas.tried = true;
    state.atlas.atlas = std::move(loaded.atlas);
  }
  // F3, the local date and time typed, F4, the place's name typed, then the
  // keys after (Enter picks the first match).
  void EnterPlace(std::string_view date_day, std::string_view month, std::string_view year, std::string_view time,
                  std::string_view place, std::vector<kit::KeyCode> after = {kEnter, kEsc}) {
    Run(Join({{kF3, kDown}, Typed(year), {kDown}, Typed(month), {kDown}, Typed(date_day), {kDown}, Typed(time),
              {kF4}, Typed(place), after}));
  }
  const ChartSlot& Natal() const { return state.charts[kNatalSlot]; }
};

TEST_F(PlaceSearch, MoscowGetsItsCoordinatesAndTheCorrectionOfTheDay) {
  const struct {
    const char* day;
    const char* month;
    double correction;
    const char* title;
  } cases[] = {
      {"1", "1", 3.0, "Натальная дата  ПОПРАВКА НА ГРИНВИЧ=3 ЧАС."},
      {"1", "7", 4.0, "Натальная дата  ПОПРАВКА НА ГРИНВИЧ=4 ЧАС."},  // summer time
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    SetStartState(state, 0);
    state.settings.greenwich_correction = 0.0;
    EnterPlace(c.day, c.month, "1990", "12", "Моск");
    EXPECT_DOUBLE_EQ(state.settings.greenwich_correction, c.correction);
    // 55.75222 N, 37.61556 E: 55°45'08", 37°36'56", to the second.
    EXPECT_NEAR(Natal().geo_latitude, 55.0 + 45.0 / 60 + 8.0 / 3600, 1e-9);
    EXPECT_NEAR(Natal().geo_longitude, 37.0 + 36.0 / 60 + 56.0 / 3600, 1e-9);
    EXPECT_NEAR(Natal().time_of_day, 12.0 - c.correction, 1e-6) << "the record stays in Greenwich time";
    const kit::CellGrid* form = LastFrameWith(10, c.title);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TextAt(*form, 11, 16, 21), " Широта....   55.4508");
    EXPECT_EQ(TextAt(*form, 11, 17, 21), " Долгота...   37.3656");
  }
  EXPECT_EQ(state.chart_list.Entry(1).text, Cp866FromUtf8("NonName 1.7.1990.8:0000(55.4508,37.3656)"));
}

TEST_F(PlaceSearch, TheListShowsRegionCountryAndCoordinatesLargestFirst) {
  EnterPlace("1", "1", "1990", "12", "Моск", {kEsc, kEsc});
  const kit::CellGrid* list = LastFrameWith(5, "Место: Моск");
  ASSERT_NE(list, nullptr);
  EXPECT_NE(kit::RowText(*list, 4).find("Место рождения: начало названия"), std::string::npos);
  EXPECT_EQ(TextAt(*list, 5, 7, 70), " Москва                   Москва             RU  55°45'N  37°37'E     ");
  EXPECT_EQ(TextAt(*list, 6, 8, 31), "Москва                   Айдахо");
  EXPECT_NE(kit::RowText(*list, 8).find("US  46°44'N 117°00'W"), std::string::npos);
  EXPECT_EQ(kit::AttributeAt(*list, 6, 7), 0x47) << "the bar on the largest";
  EXPECT_EQ(kit::AttributeAt(*list, 6, 8), 0x70);
  // Esc leaves the form as it was.
  EXPECT_DOUBLE_EQ(state.settings.greenwich_correction, 3.0);
  EXPECT_DOUBLE_EQ(Natal().geo_latitude, 55.0);
}

TEST_F(PlaceSearch, LatinLettersTheBarAndBackspace) {
  // "Mosxx", two Backspaces, "c": Moscow; Down twice: the third Moscow, Pennsylvania.
  EnterPlace("15", "6", "1990", "12", "Mosxx", Join({{kBackspace, kBackspace}, Typed("c"), {kDown, kDown, kEnter, kEsc}}));
  EXPECT_NEAR(Natal().geo_latitude, 41.0 + 20.0 / 60 + 12.0 / 3600, 1e-9);  // 41.33675
  EXPECT_DOUBLE_EQ(state.settings.greenwich_correction, -4.0);                 // EDT
  EXPECT_TRUE(Showed("Такого места в атласе нет"));                           // after "Mosxx"
}

TEST_F(PlaceSearch, ANameSpeltOneLetterOffIsFoundAndMarked) {
  EnterPlace("15", "6", "1990", "12", "Mosx", {kEsc, kEsc});
  const kit::CellGrid* list = LastFrameWith(5, "Место: Mosx");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(TextAt(*list, 5, 7, 6), "~Mosca");
}

TEST_F(PlaceSearch, ADelhiBirthEntersWithFiveAndAHalfHours) {
  EnterPlace("15", "3", "1985", "10.3", "дели");
  EXPECT_DOUBLE_EQ(state.settings.greenwich_correction, 5.5);
  EXPECT_NE(LastFrameWith(10, "ПОПРАВКА НА ГРИНВИЧ=5.30 ЧАС."), nullptr);
  EXPECT_NEAR(Natal().time_of_day, 5.0, 1e-6);
  EXPECT_NEAR(Natal().geo_longitude, 77.0 + 13.0 / 60 + 53.0 / 3600, 1e-9);  // 77.23149
}

TEST_F(PlaceSearch, ALocalTimeTheClocksSkippedOrPassedTwiceIsAsked) {
  // Berlin, 31 October 2021, 2:30 happened twice: the second time, CET.
  EnterPlace("31", "10", "2021", "2.3", "Берл", {kEnter, kDown, kEnter, kEsc});
  EXPECT_TRUE(Showed("Это время было дважды"));
  EXPECT_TRUE(Showed("2 CEST летнее время (до перевода)"));
  EXPECT_TRUE(Showed("1 CET (после перевода)"));
  EXPECT_DOUBLE_EQ(state.settings.greenwich_correction, 1.0);
  // New York, 14 March 2021, 2:30 never happened: the first, EST.
  EnterPlace("14", "3", "2021", "2.3", "Нью-Й", {kEnter, kEnter, kEsc});
  EXPECT_TRUE(Showed("Такого времени не было"));
  EXPECT_DOUBLE_EQ(state.settings.greenwich_correction, -5.0);
  // Esc on the question leaves the form as it was: neither Moscow's place
  // nor an offset of its is taken, so New York's place and offset stay
  // together (1985 March 31, 2:30 never happened in Moscow).
  EnterPlace("31", "3", "1985", "2.3", "Моск", {kEnter, kEsc, kEsc});
  EXPECT_TRUE(Showed("Такого времени не было"));
  EXPECT_DOUBLE_EQ(state.settings.greenwich_correction, -5.0);
  EXPECT_NEAR(Natal().geo_latitude, 40.0 + 42.0 / 60 + 51.0 / 3600, 1e-9);
  EXPECT_EQ(state.chart_list.Entry(1).text, Cp866FromUtf8("NonName 31.3.1985.7:3000(40.4251,-74.0022)"));
}

TEST_F(PlaceSearch, ADateChangedAfterTheAtlasLooksTheOffsetUpAgain) {
  // 1 January 1985, noon in Moscow (+3); then the month made 7: summer time, +4.
  EnterPlace("1", "1", "1985", "12", "Моск", Join({{kEnter, kUp, kUp}, Typed("7"), {kEsc}}));
  EXPECT_DOUBLE_EQ(state.settings.greenwich_correction, 4.0);
  EXPECT_EQ(state.chart_list.Entry(1).text, Cp866FromUtf8("NonName 1.7.1985.8:0000(55.4508,37.3656)"));
  // A correction typed by hand after the atlas stands.
  EnterPlace("1", "1", "1985", "12", "Моск", Join({{kEnter, kF2}, Typed("2"), {kEsc, kUp, kUp}, Typed("7"), {kEsc}}));
  EXPECT_DOUBLE_EQ(state.settings.greenwich_correction, 2.0);
}

TEST_F(PlaceSearch, AMissingAtlasIsSaidAndTheFormGoesOn) {
  state.atlas = AtlasState{true, std::nullopt, Cp866FromUtf8("Не могу найти файл atlas.dat")};
  Run(Join({{kF3, kF4, kEnter}, Typed("Имя"), {kEsc}}));
  EXPECT_TRUE(Showed("Не могу найти файл atlas.dat"));
  EXPECT_EQ(Natal().name, Cp866FromUtf8("Имя"));
  EXPECT_DOUBLE_EQ(state.settings.greenwich_correction, 3.0);
}

// An atlas that could not be read is looked for again at the next F4: a
// file put right meanwhile is used without starting the program again.
TEST(UseAtlas, AFailedAtlasIsReadAgainOnceItIsRepaired) {
  namespace fs = std::filesystem;
  ASSERT_FALSE(fs::exists("atlas.dat")) << "the test's working folder holds no atlas";
  const fs::path dir = fs::temp_directory_path() / ("radix_atlas_again_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "atlas.dat") << "not an atlas";
  ::setenv("RADIX_DATA", dir.c_str(), 1);
  AtlasState state;
  EXPECT_EQ(UseAtlas(state), nullptr);
  EXPECT_FALSE(state.problem.empty());
  fs::copy_file(std::string(RADIX_SOURCE_DIR) + "/tests/atlas/data/places.dat", dir / "atlas.dat",
                fs::copy_options::overwrite_existing);
  const Atlas* atlas = UseAtlas(state);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(UseAtlas(state), atlas) << "once read, it is kept";
  ::unsetenv("RADIX_DATA");
  fs::remove_all(dir);
}

TEST_F(PlaceSearch, TheFormsHelpNamesTheKeyAndItsFallback) {
  Run({kF3, kF1, kEsc, kEsc});
  EXPECT_TRUE(Showed("место из атласа (или Alt-4)"));
  // The transit form has no place, so no F4.
  Run({kAltF3, kF1, kEsc, kEsc});
  EXPECT_FALSE(Showed("место из атласа"));
}

}  // namespace
}  // namespace radix
