/*
 * Checks the place atlas from its raw bytes up to search results. Searches run mostly on a small
 * fixture atlas, loaded once and shared, with each match turned into a readable string so that
 * whole result lists can be compared. The parsing tests take the same fixture as bytes, damage a
 * copy and look at how it is refused, and the last tests load the large atlas of the source tree.
 * Atlas text is in CP866 while the literals here are UTF-8, so queries are converted on the way
 * in, and names and problem messages on the way out.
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

// 16 places of GeoNames' cities1000.txt (tests/atlas/data/places.txt) made
// into an atlas by tools/atlas/make_atlas.js, with the Russian names of the
// message catalogues of GeoNames' names.
const fs::path kFixture = fs::path(RADIX_TEST_DIR) / "data" / "places.dat";

// Opened in binary so that offsets and checksums apply to the bytes as stored. A file that cannot
// be opened gives an empty string and no error, and a loop over its bytes would then pass without
// checking anything; hence the assertions on the content in the tests that loop.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The static is filled on the first call, so a load failure is reported once, in whichever test
// happens to call first. After a failure the value is an empty atlas, which keeps later tests from
// dereferencing an empty optional; they fail on their own expectations instead.
const Atlas& Fixture() {
  static const Atlas atlas = [] {
    AtlasLoad loaded = LoadAtlasFile(kFixture);
    if (!loaded.atlas) ADD_FAILURE() << Cp866ToUtf8(loaded.problem);
    return loaded.atlas.value_or(Atlas{});
  }();
  return atlas;
}

// "Latin name/country" of each match, in order.
std::vector<std::string> Found(const Atlas& atlas, std::string_view utf8_query, std::size_t limit = 10) {
  std::vector<std::string> found;
  for (const AtlasMatch& match : SearchAtlas(atlas, Cp866FromUtf8(utf8_query), limit)) {
    const AtlasPlace place = atlas.Place(match.place);
    // The near mark is part of the string, so an expected list also settles whether a match was
    // exact or a misspelling.
    found.push_back(std::string(AtlasNameText(atlas, place.latin_name)) + "/" +
                    std::string(atlas.RegionCountry(place.region)) + (match.near ? " (near)" : ""));
  }
  return found;
}

using Names = std::vector<std::string>;

// One search and its whole answer: the list is compared as it stands, so order, repeated names and
// the near mark all count.
struct SearchCase {
  const char* why;
  const char* query;
  std::size_t limit;
  Names expected;
};

// Places rank by size whichever of their names matched: "м" cut to 2 gives Moscow and then Perm,
// which has no м at its beginning but was reached through its old name Молотов, ahead of the two
// smaller Moscows. The near rows cover the four kinds of single slip: a letter added, changed,
// left out, or swapped with its neighbour.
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
    {"a name in another language", "Moskau", 10, {"Moscow/RU"}},
    {"an old name in another language", "Kharkov", 10, {"Kharkiv/UA"}},
    {"the accents of a name taken off", "Charkow", 10, {"Kharkiv/UA"}},
    {"a Russian name from the data", "Харьков", 10, {"Kharkiv/UA"}},
    {"an old name in Russian letters spells a Latin one whole", "Фрунзе", 10, {"Bishkek/KG", "Frunze/UA"}},
    {"the Russian letters spell no Latin name by a beginning", "Фрун", 10, {"Frunze/UA"}},
    {"one letter too many: the names one letter off", "Москваа", 10, {"Moscow/RU (near)", "Moscow/US (near)", "Moscow/US (near)"}},
    {"one letter changed", "Kharkof", 10, {"Kharkiv/UA (near)"}},
    {"one letter left out", "Smolnsk", 10, {"Smolensk/RU (near)"}},
    {"two letters swapped", "Smoelnsk", 10, {"Smolensk/RU (near)"}},
    {"the first two swapped", "oMscow", 10, {"Moscow/RU (near)", "Moscow/US (near)", "Moscow/US (near)"}},
    {"two letters off: nothing", "Mqsqqw", 10, {}},
    {"a short query is never taken as a misspelling", "Mz", 10, {}},
    {"nothing in Latin either", "xyz", 10, {}},
    {"empty: the largest places", "", 3, {"Delhi/IN", "Moscow/RU", "New York City/US"}},
    {"no room", "Моск", 0, {}},
};

TEST(SearchAtlas, FindsPlacesByTheBeginningOfANameLargestFirst) {
  for (const SearchCase& c : kSearchCases) {
    // The trace names the row by its reason, since the query alone may be empty or appear in
    // several rows.
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Found(Fixture(), c.query, c.limit), c.expected);
  }
}

TEST(SearchAtlas, ALongListGivesWhatAShortOneGivesAsFarAsItGoes) {
  for (const char* query : {"", "м", "n", "Де", "S"}) {
    SCOPED_TRACE(query);
    // The fixture has 16 places, so 1000 and 64 are both far above what it can fill, and the two
    // answers have to be equal. The limit may cut the list but must not change its order or its
    // choice of names.
    const Names all = Found(Fixture(), query, 1000);
    const Names few = Found(Fixture(), query, 3);
    // The minimum keeps the end iterator inside the list for a query with fewer than three
    // matches.
    EXPECT_EQ(few, Names(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, all.size()))));
    EXPECT_EQ(Found(Fixture(), query, 64), all);
  }
}

TEST(SearchAtlas, ShowsThePlaceByItsOwnNameWhenThatMatchesElseByTheNameThatDid) {
  const Atlas& atlas = Fixture();
  // Reads the name stored in the match, which depends on the query, and not the place's usual name
  // from AtlasPlaceName. No match gives an empty string, so front() is not called on an empty
  // vector.
  const auto shown = [&](const char* query) {
    const std::vector<AtlasMatch> found = SearchAtlas(atlas, Cp866FromUtf8(query), 1);
    return found.empty() ? std::string() : Cp866ToUtf8(AtlasNameText(atlas, found.front().name));
  };
  // "Перм" begins the place's own name, so that is shown; "Молот" begins only the old name of the
  // same place, so the old one is shown, to let the user see why it was found.
  EXPECT_EQ(shown("Перм"), "Пермь");
  EXPECT_EQ(shown("Молот"), "Молотов");
  EXPECT_EQ(shown("моск"), "Москва");
  EXPECT_EQ(shown("Mosc"), "Moscow");
  EXPECT_EQ(shown("Фрунзе"), "Frunze");  // Bishkek, by its old name
}

// The names shown come from GeoNames' names in Russian, never from a
// transliteration: places without one are shown by their Latin name.
TEST(SearchAtlas, ShowsRussianNamesFromTheDataAndRegionsAndCountriesNamed) {
  const Atlas& atlas = Fixture();
  const struct {
    const char* query;
    const char* shown;
    const char* region;
    const char* country;
  } cases[] = {
      {"New York", "Нью-Йорк", "Нью-Йорк", "США"},
      {"Kharkiv", "Харьков", "Харьковская область", "Украина"},
      {"Bishkek", "Бишкек", "Бишкек", "Киргизия"},
      {"Delhi", "Дели", "National Capital Territory of Delhi", "Индия"},  // no Russian name of the region: English
      {"Frunze", "Бишкек", "Бишкек", "Киргизия"},  // the old name of the larger place
      {"Moscow", "Москва", "Москва", "Россия"},
  };
  for (const auto& c : cases) {
    const std::vector<AtlasMatch> found = SearchAtlas(atlas, Cp866FromUtf8(c.query), 1);
    // An assertion and not an expectation, because found[0] below would read past an empty vector.
    ASSERT_EQ(found.size(), 1u) << c.query;
    const AtlasPlace place = atlas.Place(found[0].place);
    // AtlasPlaceName takes only the place, so the name no longer depends on what was typed:
    // "Frunze" finds Bishkek by its old name, yet Бишкек is expected here.
    EXPECT_EQ(Cp866ToUtf8(AtlasPlaceName(atlas, found[0].place)), c.shown) << c.query;
    EXPECT_EQ(Cp866ToUtf8(atlas.RegionName(place.region)), c.region) << c.query;
    // The country is looked up by the region's number, so the one number kept in the place serves
    // for both names.
    EXPECT_EQ(Cp866ToUtf8(atlas.CountryName(place.region)), c.country) << c.query;
  }
}

TEST(Atlas, KeepsCoordinatesZoneCountryAndRegionOfEachPlace) {
  const Atlas& atlas = Fixture();
  const std::vector<AtlasMatch> moscow = SearchAtlas(atlas, Cp866FromUtf8("Москва"), 1);
  ASSERT_EQ(moscow.size(), 1u);
  const AtlasPlace place = atlas.Place(moscow[0].place);
  // EXPECT_DOUBLE_EQ allows a few units in the last place, so the stored coordinate has to come
  // back as practically the same double as the decimal literal.
  EXPECT_DOUBLE_EQ(place.latitude, 55.7522);
  EXPECT_DOUBLE_EQ(place.longitude, 37.6156);
  EXPECT_EQ(place.population, 10381222u);
  EXPECT_EQ(atlas.ZoneName(place.zone), "Europe/Moscow");
  EXPECT_EQ(atlas.RegionCountry(place.region), "RU");
  EXPECT_EQ(Cp866ToUtf8(AtlasRegionName(atlas, place.region)), "Москва");
  EXPECT_EQ(Cp866ToUtf8(AtlasPlaceName(atlas, moscow[0].place)), "Москва");
  // West and south are negative.
  const AtlasPlace st_johns = atlas.Place(SearchAtlas(atlas, "St. John", 1).at(0).place);
  // The search above uses at(0), which throws when nothing is found, so a missing place fails the
  // test and is not read out of bounds.
  EXPECT_DOUBLE_EQ(st_johns.longitude, -52.7093);
  EXPECT_EQ(atlas.ZoneName(st_johns.zone), "America/St_Johns");
  // Numbers outside their tables read as nothing.
  EXPECT_EQ(atlas.Place(atlas.PlaceCount()).zone, kNoAtlasIndex);
  // A count used as an index is one past the last entry, the smallest index that is wrong.
  // NamePlace hands kNoAtlasIndex back and the text lookups give empty text, so lookups can be
  // chained without a check between them.
  EXPECT_EQ(atlas.ZoneName(atlas.ZoneCount()), "");
  EXPECT_EQ(atlas.NameText(atlas.NameCount()), "");
  EXPECT_EQ(atlas.NamePlace(kNoAtlasIndex), kNoAtlasIndex);
  EXPECT_EQ(atlas.RegionName(kNoAtlasIndex), "");
}

TEST(ParseAtlas, RefusesEveryCutOrForeignFileWithAReason) {
  const std::string bytes = FileBytes(kFixture);
  ASSERT_FALSE(bytes.empty());
  // Tries each length from 0 to one byte short of the file; the full length is left out because
  // that file is valid.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const AtlasParse parsed = ParseAtlas(std::string_view(bytes).substr(0, n));
    EXPECT_FALSE(parsed.atlas.has_value()) << n;
    EXPECT_FALSE(parsed.problem.empty()) << n;
  }
  // One byte too many is refused as well: the length has to fit exactly, not just suffice.
  EXPECT_FALSE(ParseAtlas(bytes + "x").atlas.has_value());
  std::string other_version = bytes;
  // Byte 12 belongs to the version. The checksum is left as it was, and the message expected is
  // still the one about the version, which tells the user more than a failed sum would.
  other_version[12] = 1;
  EXPECT_EQ(Cp866ToUtf8(ParseAtlas(other_version).problem), "атлас другой версии");
  EXPECT_EQ(Cp866ToUtf8(ParseAtlas("Moscow\t55.75\t37.62\n").problem), "это не файл атласа");
}

// Every single-bit flip of the file is refused (the checksum of the header
// covers the rest; the magic words and the version are checked as such).
TEST(ParseAtlas, EveryFlippedBitIsRefused) {
  const std::string bytes = FileBytes(kFixture);
  // The untouched file must be accepted first, or the refusals below would prove nothing about the
  // flipped bits.
  ASSERT_TRUE(ParseAtlas(bytes).atlas.has_value());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      // A fresh copy for each bit keeps the change to exactly one bit. The whole file is parsed
      // eight times per byte, which is bearable only because the fixture is small.
      std::string changed = bytes;
      changed[i] = static_cast<char>(changed[i] ^ (1 << bit));
      const AtlasParse parsed = ParseAtlas(changed);
      // Asserting stops at the first accepted file, where expecting could print a failure for each
      // bit of the file.
      ASSERT_FALSE(parsed.atlas.has_value()) << "byte " << i << " bit " << bit;
      ASSERT_FALSE(parsed.problem.empty());
    }
  }
  std::string changed = bytes;
  // A byte in the middle belongs to the data and not to the header, so this damage has to be
  // reported as a checksum that does not match.
  changed[bytes.size() / 2] ^= 1;
  EXPECT_EQ(Cp866ToUtf8(ParseAtlas(changed).problem), "испорчен атлас: контрольная сумма не сходится");
}

// A file whose checksum was made again after a change (not by our
// generator) may hold any numbers: searching it never reads out of bounds.
TEST(ParseAtlas, AnyChangedByteWithItsChecksumMadeAgainCanBeSearched) {
  const std::string bytes = FileBytes(kFixture);
  // Bytes 0 to 27 are left alone; among them are the version at 12 and the checksum at 16 to 23,
  // which is written anew below.
  for (std::size_t i = 28; i < bytes.size(); ++i) {
    for (const unsigned char value : {0x00, 0x7F, 0xFF}) {
      std::string changed = bytes;
      changed[i] = static_cast<char>(value);
      const std::uint64_t sum =
          AtlasChecksum({reinterpret_cast<const unsigned char*>(changed.data()), changed.size()});
      // Stores the sum with its lowest byte first: a sum ending in 0x0102 puts 0x02 at byte 16 and
      // 0x01 at byte 17.
      for (int k = 0; k < 8; ++k) changed[16 + k] = static_cast<char>(sum >> (8 * k));
      const AtlasParse parsed = ParseAtlas(changed);
      // Refusing such a file is a right answer too; what matters is that an accepted one can be
      // searched.
      if (!parsed.atlas) continue;
      // The queries take different ways through the search: the largest places, beginnings in both
      // alphabets, a likely misspelling, and Russian letters that may spell a Latin name.
      for (const char* query : {"", "M", "Мо", "n", "Moskvv", "Фрунзе"})
        for (const AtlasMatch& match : SearchAtlas(*parsed.atlas, Cp866FromUtf8(query), 100)) {
          // An index equal to the count is already outside, hence the strict comparison.
          // AtlasPlaceName is then called just for the reads it makes, and its result is dropped.
          ASSERT_LT(match.place, parsed.atlas->PlaceCount());
          ASSERT_LT(match.name, parsed.atlas->NameCount());
          (void)AtlasPlaceName(*parsed.atlas, match.place);
        }
    }
  }
}

TEST(LoadAtlas, SaysWhereItLookedOrWhatIsWrongWithTheFile) {
  // The process number keeps test runs going on at the same time out of each other's folder.
  // Clearing it first removes what an earlier run with the same number left behind, since a failed
  // ASSERT returns before the cleanup at the end.
  const fs::path dir = fs::temp_directory_path() / ("radix_atlas_test_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "empty");
  const std::vector<fs::path> nowhere = {dir / "empty"};
  const AtlasLoad missing = LoadAtlas(nowhere);
  EXPECT_FALSE(missing.atlas.has_value());
  EXPECT_NE(missing.problem.find("atlas.dat"), std::string::npos);
  EXPECT_NE(missing.problem.find((dir / "empty").string()), std::string::npos);
  // A folder named like the atlas exists but cannot be read as one, so the message has to differ
  // from that for a missing file.
  fs::create_directories(dir / "folder" / "atlas.dat");
  const std::vector<fs::path> folder = {dir / "folder"};
  const AtlasLoad not_a_file = LoadAtlas(folder);
  EXPECT_FALSE(not_a_file.atlas.has_value());
  EXPECT_NE(Cp866ToUtf8(not_a_file.problem).find("это не обычный файл"), std::string::npos);
  fs::create_directories(dir / "good");
  fs::copy_file(kFixture, dir / "good" / "atlas.dat");
  // The first folder holds no atlas, so this also checks that the search goes on to the next one.
  const std::vector<fs::path> good = {dir / "empty", dir / "good"};
  const AtlasLoad found = LoadAtlas(good);
  ASSERT_TRUE(found.atlas.has_value());
  EXPECT_EQ(found.atlas->PlaceCount(), 16u);
  // A damaged file is named with what is wrong.
  std::string bytes = FileBytes(kFixture);
  bytes[bytes.size() - 5] ^= 0x10;
  // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
  // and the file closed before LoadAtlas reads it.
  std::ofstream(dir / "good" / "atlas.dat", std::ios::binary | std::ios::trunc) << bytes;
  const AtlasLoad damaged = LoadAtlas(good);
  EXPECT_FALSE(damaged.atlas.has_value());
  EXPECT_NE(Cp866ToUtf8(damaged.problem).find("контрольная сумма не сходится"), std::string::npos);
  EXPECT_NE(damaged.problem.find((dir / "good" / "atlas.dat").string()), std::string::npos);
  fs::remove_all(dir);
}

// The shipped atlas: Moscow where it is, and every zone it names one the
// system's tzdata has.
TEST(ShippedAtlas, FindsMoscowAndNamesOnlyZonesTheSystemHas) {
  const AtlasLoad loaded = LoadAtlasFile(fs::path(RADIX_SOURCE_DIR) / "data" / "atlas.dat");
  ASSERT_TRUE(loaded.atlas.has_value()) << Cp866ToUtf8(loaded.problem);
  const Atlas& atlas = *loaded.atlas;
  EXPECT_GT(atlas.PlaceCount(), 100000u);
  // Five matches are asked for, but only the first is examined: Moscow has to lead the places that
  // begin the same way.
  const std::vector<AtlasMatch> found = SearchAtlas(atlas, Cp866FromUtf8("Моск"), 5);
  ASSERT_FALSE(found.empty());
  const AtlasPlace moscow = atlas.Place(found[0].place);
  EXPECT_EQ(Cp866ToUtf8(AtlasNameText(atlas, found[0].name)), "Москва");
  EXPECT_NEAR(moscow.latitude, 55.7522, 1e-9);
  EXPECT_NEAR(moscow.longitude, 37.6156, 1e-9);
  EXPECT_EQ(atlas.ZoneName(moscow.zone), "Europe/Moscow");
  // Goes through the zone table and not the places, so a zone is tried once however many places
  // share it.
  for (std::uint32_t zone = 0; zone < atlas.ZoneCount(); ++zone)
    EXPECT_TRUE(LoadZone(atlas.ZoneName(zone)).has_value()) << atlas.ZoneName(zone);
}

// What a new user types, in the shipped atlas: the place meant comes first,
// by its Russian name from GeoNames.
TEST(ShippedAtlas, FindsOldNamesForeignNamesAndMisspellings) {
  const AtlasLoad loaded = LoadAtlasFile(fs::path(RADIX_SOURCE_DIR) / "data" / "atlas.dat");
  ASSERT_TRUE(loaded.atlas.has_value()) << Cp866ToUtf8(loaded.problem);
  const Atlas& atlas = *loaded.atlas;
  const struct {
    const char* query;
    const char* shown;
    const char* region;
  } cases[] = {
      {"Kharkov", "Харьков", "Харьковская область"},
      {"Фрунзе", "Бишкек", "Бишкек"},
      {"Нью-Йорк", "Нью-Йорк", "Нью-Йорк"},
      {"New York City", "Нью-Йорк", "Нью-Йорк"},
      {"Каир", "Каир", "Cairo Governorate"},  // GeoNames names the region in English only
      {"Париж", "Париж", "Ile-de-France Region"},
      {"Рим", "Рим", "Лацио"},
      {"Львов", "Львов", "Львовская область"},
      {"Одесса", "Одесса", "Одесская область"},
      {"Ленинград", "Санкт-Петербург", "Санкт-Петербург"},
      {"Свердловск", "Екатеринбург", "Свердловская область"},
      {"Moskwa", "Москва", "Москва"},
      {"Yekaterinbrg", "Екатеринбург", "Свердловская область"},
  };
  // Only the first match is asked for, so each row tests the ranking as well as the finding. The
  // region is compared too, because a name such as Одесса alone would not tell apart places of the
  // same name in different countries.
  for (const auto& c : cases) {
    const std::vector<AtlasMatch> found = SearchAtlas(atlas, Cp866FromUtf8(c.query), 1);
    ASSERT_EQ(found.size(), 1u) << c.query;
    EXPECT_EQ(Cp866ToUtf8(AtlasPlaceName(atlas, found[0].place)), c.shown) << c.query;
    EXPECT_EQ(Cp866ToUtf8(atlas.RegionName(atlas.Place(found[0].place).region)), c.region) << c.query;
  }
}

}  // namespace
}  // namespace radix
