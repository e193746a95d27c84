/*
 * Tests how an atlas file is parsed, found on disk and searched by the beginning of a name, first
 * on a small fixture and at the end on the shipped atlas. Queries are written in UTF-8 and
 * converted to CP866, the encoding the atlas is searched in. A match holds indices into the
 * atlas's places and names, and a place holds indices of its zone and region, so a result means
 * something only together with the atlas it came from. The parser tests damage the fixture's bytes
 * in memory and leave the file alone.
 */
#include "atlas/atlas.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "atlas/zone.h"
#include "base/cp866.h"

namespace radix {
namespace {

namespace fs = std::filesystem;

// 13 places of GeoNames' cities1000.txt (tests/atlas/data/places.txt) made
// into an atlas by tools/atlas/make_atlas.js.
const fs::path kFixture = fs::path(RADIX_TEST_DIR) / "data" / "places.dat";

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// string, which callers have to check for.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Loaded once, on first use, and shared by the tests after that. If loading fails, the failure is
// recorded in the test that came first, and the others get an empty atlas.
const Atlas& Fixture() {
  static const Atlas atlas = [] {
    AtlasLoad loaded = LoadAtlasFile(kFixture);
    // ADD_FAILURE rather than a fatal assertion, because those return without a value and this
    // lambda has to return an atlas.
    if (!loaded.atlas) ADD_FAILURE() << Cp866ToUtf8(loaded.problem);
    return loaded.atlas.value_or(Atlas{});
  }();
  return atlas;
}

// "Latin name/country" of each match, in order.
std::vector<std::string> Found(const Atlas& atlas, std::string_view utf8_query, std::size_t limit = 10) {
  std::vector<std::string> found;
  // The converted query is a temporary and need not outlive the search: the loop uses the indices
  // in the matches, not the query's text.
  for (const AtlasMatch& match : SearchAtlas(atlas, Cp866FromUtf8(utf8_query), limit)) {
    const AtlasPlace& place = atlas.places[match.place];
    // The country is added because names repeat: the fixture has three places called Moscow. The
    // Latin name is used even when a Cyrillic one matched.
    found.push_back(std::string(AtlasNameText(atlas, place.latin_name)) + "/" + atlas.regions[place.region].country);
  }
  return found;
}

using Names = std::vector<std::string>;

struct SearchCase {
  const char* why;
  const char* query;
  std::size_t limit;
  Names expected;
};

// The order is by the size of the place, whichever of its names matched. "м" gives Perm second
// because its old name Молотов begins so, and Perm is larger than the Moscows in the US.
const SearchCase kSearchCases[] = {
    {"Cyrillic beginning, largest first", "Моск", 10, {"Moscow/RU", "Moscow/US", "Moscow/US"}},
    {"case folded", "мОСК", 10, {"Moscow/RU", "Moscow/US", "Moscow/US"}},
    {"Latin beginning", "mosc", 10, {"Moscow/RU", "Moscow/US", "Moscow/US"}},
    {"the whole name", "MOSCOW", 10, {"Moscow/RU", "Moscow/US", "Moscow/US"}},
    {"ё in the query finds е", "Орё", 10, {"Orel/RU"}},
    {"е finds the same", "орел", 10, {"Orel/RU"}},
    {"a hyphen and what follows", "Нью-Й", 10, {"New York City/US"}},
    {"one letter, cut to the limit", "м", 2, {"Moscow/RU", "Perm/RU"}},
    {"an old name finds the place", "Молотов", 10, {"Perm/RU"}},
    {"nothing begins so", "Москваа", 10, {}},
    {"nothing in Latin either", "xyz", 10, {}},
    {"empty: the largest places", "", 3, {"Delhi/IN", "Moscow/RU", "New York City/US"}},
    {"no room", "Моск", 0, {}},
};

TEST(SearchAtlas, FindsPlacesByTheBeginningOfANameLargestFirst) {
  for (const SearchCase& c : kSearchCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Found(Fixture(), c.query, c.limit), c.expected);
  }
}

TEST(SearchAtlas, ALongListGivesWhatAShortOneGivesAsFarAsItGoes) {
  for (const char* query : {"", "м", "n", "Де", "S"}) {
    SCOPED_TRACE(query);
    const Names all = Found(Fixture(), query, 1000);
    const Names few = Found(Fixture(), query, 3);
    // The minimum keeps the end of the range inside the list when a query finds fewer than three
    // places.
    EXPECT_EQ(few, Names(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, all.size()))));
    // 64 and 1000 are both more than the fixture's thirteen places, so neither limit should cut
    // the list.
    EXPECT_EQ(Found(Fixture(), query, 64), all);
  }
}

TEST(SearchAtlas, ShowsThePlaceByItsOwnNameWhenThatMatchesElseByTheNameThatDid) {
  const Atlas& atlas = Fixture();
  // Gives the name the match points to, which may differ from the place's main name: "Молот" finds
  // Perm but shows Молотов. No match gives an empty string, so front() is not called on an empty
  // list.
  const auto shown = [&](const char* query) {
    const std::vector<AtlasMatch> found = SearchAtlas(atlas, Cp866FromUtf8(query), 1);
    return found.empty() ? std::string() : Cp866ToUtf8(AtlasNameText(atlas, found.front().name));
  };
  EXPECT_EQ(shown("Перм"), "Пермь");
  EXPECT_EQ(shown("Молот"), "Молотов");
  EXPECT_EQ(shown("моск"), "Москва");
  EXPECT_EQ(shown("Mosc"), "Moscow");
}

TEST(Atlas, KeepsCoordinatesZoneCountryAndRegionOfEachPlace) {
  const Atlas& atlas = Fixture();
  // The limit of 1 keeps the largest match.
  const std::vector<AtlasMatch> moscow = SearchAtlas(atlas, Cp866FromUtf8("Москва"), 1);
  ASSERT_EQ(moscow.size(), 1u);
  const AtlasPlace& place = atlas.places[moscow[0].place];
  EXPECT_DOUBLE_EQ(place.latitude, 55.7522);
  EXPECT_DOUBLE_EQ(place.longitude, 37.6156);
  EXPECT_EQ(place.population, 10381222u);
  EXPECT_EQ(atlas.zones[place.zone], "Europe/Moscow");
  EXPECT_EQ(atlas.regions[place.region].country, "RU");
  EXPECT_EQ(Cp866ToUtf8(AtlasRegionName(atlas, place.region)), "Москва");
  EXPECT_EQ(Cp866ToUtf8(AtlasPlaceName(atlas, moscow[0].place)), "Москва");
  // West and south are negative; a region whose centre is not among the
  // places has no name.
  const AtlasPlace& st_johns = atlas.places[SearchAtlas(atlas, "St. John", 1).at(0).place];
  // at(0) throws if nothing was found, which fails the test instead of reading past an empty list.
  // The query is plain ASCII, the same in CP866, and needs no conversion.
  EXPECT_DOUBLE_EQ(st_johns.longitude, -52.7093);
  EXPECT_EQ(atlas.zones[st_johns.zone], "America/St_Johns");
  const AtlasPlace& monchegorsk = atlas.places[SearchAtlas(atlas, "Monch", 1).at(0).place];
  EXPECT_EQ(AtlasRegionName(atlas, monchegorsk.region), "");
}

TEST(ParseAtlas, RefusesEveryCutOrForeignFileWithAReason) {
  const std::string bytes = FileBytes(kFixture);
  // With an empty string the loop below would run no rounds and pass without testing anything.
  ASSERT_FALSE(bytes.empty());
  // Tries every proper prefix, from no bytes to all but the last, so a cut at any point must be
  // noticed and explained.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const AtlasParse parsed = ParseAtlas(std::string_view(bytes).substr(0, n));
    EXPECT_FALSE(parsed.atlas.has_value()) << n;
    EXPECT_FALSE(parsed.problem.empty()) << n;
  }
  // A single byte too many is refused as well: the contents must end exactly where the file does.
  EXPECT_FALSE(ParseAtlas(bytes + "x").atlas.has_value());
  std::string other_version = bytes;
  // Changing byte 12 alone gives the message about the version, not the one about a foreign file.
  other_version[12] = 2;
  EXPECT_EQ(Cp866ToUtf8(ParseAtlas(other_version).problem), "атлас другой версии");
  EXPECT_EQ(Cp866ToUtf8(ParseAtlas("Moscow\t55.75\t37.62\n").problem), "это не файл атласа");
}

TEST(ParseAtlas, AnyChangedByteGivesAnAtlasThatCanBeSearchedOrAReason) {
  const std::string bytes = FileBytes(kFixture);
  // Starts at 12 to leave the beginning of the file intact, so that the changes reach the checks
  // behind the first one.
  for (std::size_t i = 12; i < bytes.size(); ++i) {
    for (const unsigned char value : {0x00, 0x7F, 0xFF}) {
      std::string changed = bytes;
      changed[i] = static_cast<char>(value);
      const AtlasParse parsed = ParseAtlas(changed);
      // Both outcomes are allowed, since a changed byte may still leave a well-formed atlas; what
      // parses must then survive a search.
      if (!parsed.atlas) continue;
      for (const char* query : {"", "M", "Мо", "n"})
        for (const AtlasMatch& match : SearchAtlas(*parsed.atlas, Cp866FromUtf8(query), 100)) {
          // Callers index places and names with these numbers unchecked, as Found does, so a
          // number out of range would read outside the arrays.
          ASSERT_LT(match.place, parsed.atlas->places.size());
          ASSERT_LT(match.name, parsed.atlas->names.size());
        }
    }
  }
}

TEST(LoadAtlas, SaysWhereItLookedOrWhatIsWrongWithTheFile) {
  // The process id keeps test runs going on at the same time out of each other's directory; the
  // removal that follows clears what an earlier run with the same id left behind.
  const fs::path dir = fs::temp_directory_path() / ("radix_atlas_test_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "empty");
  const std::vector<fs::path> nowhere = {dir / "empty"};
  const AtlasLoad missing = LoadAtlas(nowhere);
  EXPECT_FALSE(missing.atlas.has_value());
  EXPECT_NE(missing.problem.find("atlas.dat"), std::string::npos);
  EXPECT_NE(missing.problem.find((dir / "empty").string()), std::string::npos);
  // Makes atlas.dat itself a directory: a path that exists but is not a regular file gets its own
  // message.
  fs::create_directories(dir / "folder" / "atlas.dat");
  const std::vector<fs::path> folder = {dir / "folder"};
  const AtlasLoad not_a_file = LoadAtlas(folder);
  EXPECT_FALSE(not_a_file.atlas.has_value());
  EXPECT_NE(Cp866ToUtf8(not_a_file.problem).find("это не обычный файл"), std::string::npos);
  fs::create_directories(dir / "good");
  fs::copy_file(kFixture, dir / "good" / "atlas.dat");
  // The empty directory comes first, so a missing file there must not end the search before the
  // second directory is tried.
  const std::vector<fs::path> good = {dir / "empty", dir / "good"};
  const AtlasLoad found = LoadAtlas(good);
  ASSERT_TRUE(found.atlas.has_value());
  EXPECT_EQ(found.atlas->places.size(), 13u);
  fs::remove_all(dir);
}

// The shipped atlas: Moscow where it is, and every zone it names one the
// system's tzdata has.
TEST(ShippedAtlas, FindsMoscowAndNamesOnlyZonesTheSystemHas) {
  const AtlasLoad loaded = LoadAtlasFile(fs::path(RADIX_SOURCE_DIR) / "data" / "atlas.dat");
  ASSERT_TRUE(loaded.atlas.has_value()) << Cp866ToUtf8(loaded.problem);
  const Atlas& atlas = *loaded.atlas;
  EXPECT_GT(atlas.places.size(), 100000u);
  const std::vector<AtlasMatch> found = SearchAtlas(atlas, Cp866FromUtf8("Моск"), 5);
  ASSERT_FALSE(found.empty());
  const AtlasPlace& moscow = atlas.places[found[0].place];
  EXPECT_EQ(Cp866ToUtf8(AtlasNameText(atlas, found[0].name)), "Москва");
  EXPECT_NEAR(moscow.latitude, 55.7522, 1e-9);
  EXPECT_NEAR(moscow.longitude, 37.6156, 1e-9);
  EXPECT_EQ(atlas.zones[moscow.zone], "Europe/Moscow");
  // This depends on the time zone data of the machine running the test, so a failure can also mean
  // that the machine lacks a zone.
  for (const std::string& zone : atlas.zones) EXPECT_TRUE(LoadZone(zone).has_value()) << zone;
}

}  // namespace
}  // namespace radix
