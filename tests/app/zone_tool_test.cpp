// radix-tool place, zone and --place/--zone with --local: in the test
// program (the atlas fixture of 13 places through RADIX_DATA), and once
// through the built radix-tool, which starts radix-tool-zones for them.
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "app/tool_call.h"
#include "front/zone_tool.h"

namespace radix {
namespace {

namespace fs = std::filesystem;

// Points the commands at a data folder of the test's own through RADIX_DATA. Commands called in
// this process read it, and programs started through the shell inherit it unless their command
// line sets another.
class ZoneTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folder.
    dir_ = fs::temp_directory_path() / ("radix_zone_tool_" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would make the copy below fail, since
    // copy_file refuses an existing target.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy_file(fs::path(RADIX_SOURCE_DIR) / "tests" / "atlas" / "data" / "places.dat", dir_ / "atlas.dat");
    ::setenv("RADIX_DATA", dir_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("RADIX_DATA");
    fs::remove_all(dir_);
  }
  // The words after the rewrite, or the status and what was said.
  static ToolRun Resolve(std::vector<std::string>& words) {
    // The words are rewritten in place, so the caller looks for the result in its own vector.
    // Nothing goes to standard output, hence the empty middle field.
    std::ostringstream err;
    const int status = ResolveLocalTimeWords(words, err);
    return {status, "", err.str()};
  }
  fs::path dir_;
};

TEST_F(ZoneTool, ZoneGivesTheOffsetItsAbbreviationAndSummerTime) {
  // Moments are written day.month.year.hour:minutes and seconds, so 12:0000 is noon. At +4 that is
  // 8h Greenwich.
  const ToolRun moscow = Call(RunZoneCommand, {"Europe/Moscow", "1.7.1985.12:0000"});
  EXPECT_EQ(moscow.status, 0);
  EXPECT_EQ(moscow.out,
            "zone:         Europe/Moscow\n"
            "local:        1.7.1985.12:0000\n"
            "offset:       +4 MSD, summer time\n"
            "summer time:  yes\n"
            "greenwich:    1.7.1985.8:0000\n");
  // A place: its zone, and before standard time its own mean time.
  const ToolRun delhi = Call(RunZoneCommand, {"Дели", "15.3.1985.10:3000"});
  EXPECT_NE(delhi.out.find("offset:       +5:30 IST\n"), std::string::npos) << delhi.out;
  EXPECT_NE(delhi.out.find("greenwich:    15.3.1985.5:0000\n"), std::string::npos);
  // Local mean time follows the longitude at four minutes a degree: Perm's 56.25 degrees east give
  // 225 minutes, which is +3:45.
  const ToolRun perm = Call(RunZoneCommand, {"Perm", "1.5.1880.12:0000"});
  EXPECT_NE(perm.out.find("offset:       +3:45 LMT, local mean time\n"), std::string::npos) << perm.out;
  // Clocks went back from 3h to 2h that night, so 2:30 came once at +2 and again at +1; both
  // readings must be shown.
  const ToolRun twice = Call(RunZoneCommand, {"Europe/Berlin", "31.10.2021.2:3000"});
  EXPECT_NE(twice.out.find("happened twice"), std::string::npos);
  EXPECT_NE(twice.out.find("before:       +2 CEST, summer time\nafter:        +1 CET\n"), std::string::npos);
}

// zone takes the dates every command takes, and only days of the calendar.
TEST_F(ZoneTool, ZoneTakesTheMomentsEveryCommandTakes) {
  // The first two moments lie beyond either end of the range and get the same message. The last
  // check takes the first day of the range itself, so that bound is inclusive.
  ExpectComplaint(Call(RunZoneCommand, {"UTC", "1.1.1000000000.0:0000"}), "-4713 January 1, 0h to the moment 1000000");
  ExpectComplaint(Call(RunZoneCommand, {"UTC", "1.1.-9999.0:0000"}), "-4713 January 1, 0h to the moment 1000000");
  ExpectComplaint(Call(RunZoneCommand, {"Europe/Berlin", "29.2.2001.12:0000"}), "not a day of the calendar");
  EXPECT_EQ(Call(RunZoneCommand, {"UTC", "1.1.-4713.0:0000"}).status, 0);
}

// Without the system's time zones the zone command says so, rather than
// taking the zone for a place the atlas lacks.
TEST_F(ZoneTool, WithoutTheSystemsTimeZonesZoneSaysSo) {
  const fs::path out = dir_ / "out.txt";
  // A separate process is used so that TZDIR changes for it alone. Standard error is joined after
  // the output is redirected, so the complaint lands in the same file.
  const std::string command = "TZDIR=/nonexistent '" + std::string(RADIX_TOOL_PATH) +
                              "' zone Europe/Moscow 1.7.1985.12:0000 >'" + out.string() + "' 2>&1";
  const int raw = std::system(command.c_str());
  // system returns a wait status, not an exit code; WEXITSTATUS has meaning only once WIFEXITED
  // holds.
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  std::ifstream in(out);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("no time-zone data"), std::string::npos) << text;
  EXPECT_NE(text.find("/nonexistent"), std::string::npos) << text;
}

// Output past the file-size limit: the system's reason is said, however
// long before the end the write failed.
TEST_F(ZoneTool, PlacePastTheFileSizeLimitSaysTheSystemsReason) {
  const fs::path out = dir_ / "out.txt";
  const fs::path err = dir_ / "err.txt";
  // The limit is set in a subshell, so it binds only the tool that exec puts in its place.
  // RADIX_DATA is overridden with the source tree's data, to have enough places for the listing to
  // outgrow one block; the 13 of the fixture would be few. Errors go to a file of their own.
  const std::string command = "RADIX_DATA='" + std::string(RADIX_SOURCE_DIR) + "/data' sh -c \"(ulimit -f 1; exec '" +
                              std::string(RADIX_TOOL_PATH) + "' place Mo --limit 2000 >'" + out.string() +
                              "' 2>'" + err.string() + "')\"";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  // Status 1 also shows that the tool ended by itself: the default action of the file-size signal
  // would have killed it.
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  std::ifstream in(err);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Compared whole, so the reason must come once and with nothing around it.
  EXPECT_EQ(text, "radix-tool: cannot write the output: File too large\n");
}

// Three different failures: a word too few, a month 13, and a name that is neither a zone nor in
// the atlas.
TEST_F(ZoneTool, ZoneRefusesWhatItCannotRead) {
  ExpectComplaint(Call(RunZoneCommand, {"Europe/Moscow"}), "expected a place or a zone");
  ExpectComplaint(Call(RunZoneCommand, {"Europe/Moscow", "1.13.1985"}), "not a date and time");
  ExpectComplaint(Call(RunZoneCommand, {"Nowhere/Atall", "1.7.1985.12:0000"}), "neither a time zone nor a place");
}

TEST_F(ZoneTool, PlaceListsMatchesAsTsvOrJsonLines) {
  // The query is the beginning of a name in lower case, yet finds the capitalised one. The limit
  // counts places, not lines: the heading comes on top of the two.
  const ToolRun tsv = Call(RunPlaceCommand, {"моск", "--limit", "2"});
  EXPECT_EQ(tsv.status, 0);
  EXPECT_EQ(tsv.out,
            "name\tshown\tlatin\tregion\tcountry\tlatitude\tlongitude\tpopulation\tzone\tcountry_name\n"
            "Москва\tМосква\tMoscow\tМосква\tRU\t55.7522\t37.6156\t10381222\tEurope/Moscow\tРоссия\n"
            "Москва\tМосква\tMoscow\tАйдахо\tUS\t46.7324\t-117.0002\t25060\tAmerica/Los_Angeles\tСША\n");
  // The name field holds the spelling that answered the query, here the Latin one, while shown
  // stays Russian. Numbers stand without quotes in JSON.
  const ToolRun jsonl = Call(RunPlaceCommand, {"Perm", "--format", "jsonl"});
  EXPECT_EQ(jsonl.out,
            "{\"name\":\"Perm\",\"shown\":\"Пермь\",\"latin\":\"Perm\",\"region\":\"Пермский край\",\"country\":\"RU\","
            "\"latitude\":58.0105,\"longitude\":56.2502,\"population\":982419,\"zone\":\"Asia/Yekaterinburg\","
            "\"country_name\":\"Россия\"}\n");
  // Kharkof is one letter from the spelling Kharkov, which differs from both the shown and the
  // latin name. The remark goes to standard error, so the listing stays plain data.
  const ToolRun near = Call(RunPlaceCommand, {"Kharkof", "--limit", "1"});
  EXPECT_NE(near.out.find("Kharkov\tХарьков\tKharkiv\tХарьковская область\tUA"), std::string::npos) << near.out;
  EXPECT_NE(near.err.find("spelt one letter off"), std::string::npos) << near.err;
  // Finding nothing is an answer, not a failure: status 0, with a remark on standard error.
  const ToolRun none = Call(RunPlaceCommand, {"Xyz"});
  EXPECT_EQ(none.status, 0);
  EXPECT_NE(none.err.find("no place"), std::string::npos);
  ExpectComplaint(Call(RunPlaceCommand, {}), "missing query");
  ExpectComplaint(Call(RunPlaceCommand, {"M", "--limit", "0"}), "--limit");
  ExpectComplaint(Call(RunPlaceCommand, {"M", "--format", "csv"}), "--format");
}

TEST_F(ZoneTool, PlaceOrZoneWithLocalTimeBecomesTheRecordLine) {
  // Decimal degrees from the atlas become degrees, minutes and seconds: 55.7522 has 0.7522 * 60 =
  // 45.13 minutes, and 0.13 minutes is 8 seconds, so 55.4508. Coordinates typed with --lat and
  // --lon are already in that form and are only padded. The hour turns to Greenwich: 10:30 at
  // -3:30 is 14h. For the Berlin hour that came twice, --later takes +1 and gives 1:30, where the
  // earlier reading would give 0:30. Words that are not about local time keep their order.
  const struct {
    std::vector<std::string> words;
    std::vector<std::string> expected;
  } cases[] = {
      // 1 January 1990, noon in Moscow: +3, 9h Greenwich; 1 July: +4.
      {{"chart", "--place", "Москва", "--local", "1.1.1990.12:0000", "--format", "tsv"},
       {"chart", "NonName 1.1.1990.9:0000(55.4508,37.3656)", "--format", "tsv"}},
      {{"chart", "--place", "Москва", "--local", "1.7.1990.12:0000", "--name", "Ivan"},
       {"chart", "Ivan 1.7.1990.8:0000(55.4508,37.3656)"}},
      {{"matrix", "--place", "дели", "--local", "15.3.1985.10:3000", "-o", "-"},
       {"matrix", "NonName 15.3.1985.5:0000(28.3907,77.1353)", "-o", "-"}},
      {{"graph", "--zone", "America/St_Johns", "--local", "15.1.1990.10:3000", "--lat", "47.34", "--lon", "-52.42"},
       {"graph", "NonName 15.1.1990.14:0000(47.3400,-52.4200)"}},
      {{"chart", "--zone", "Europe/Berlin", "--local", "31.10.2021.2:3000", "--lat", "52.31", "--lon", "13.24",
        "--later"},
       {"chart", "NonName 31.10.2021.1:3000(52.3100,13.2400)"}},
      // The time typed as the entry form reads it: 18.30 is half past six.
      {{"record", "--place", "Дели", "--local", "14.8.1947.18.30"}, {"record", "NonName 14.8.1947.13:0000(28.3907,77.1353)"}},
      {{"record", "--place", "Дели", "--local", "14.8.1947.18:30"}, {"record", "NonName 14.8.1947.13:0000(28.3907,77.1353)"}},
      {{"chart", "LINE"}, {"chart", "LINE"}},  // no such options: left alone
  };
  for (const auto& c : cases) {
    // The case is const and the rewrite is done in place, so it works on a copy.
    std::vector<std::string> words = c.words;
    const ToolRun r = Resolve(words);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(words, c.expected);
    // The rewritten line is also told on standard error, so the user can see what was computed.
    // The case left alone has none to tell.
    if (words.size() > 1 && words[1] != "LINE") {
      EXPECT_NE(r.err.find("record line: " + words[1]), std::string::npos);
    }
  }
}

TEST_F(ZoneTool, LocalTimeOptionsAreRefusedWithAReason) {
  // A place brings its own coordinates, so --lat beside it is refused, while a bare zone cannot do
  // without them. An hour that came twice needs exactly one of --earlier and --later: neither and
  // both are refused alike. After the hour, a single digit is ambiguous and 75 is no minute. batch
  // is refused because it takes no record line.
  const struct {
    std::vector<std::string> words;
    const char* says;
  } cases[] = {
      {{"chart", "--place", "Москва"}, "need --local"},
      {{"chart", "--local", "1.1.1990"}, "give --place NAME or --zone ZONE"},
      {{"chart", "--place", "Москва", "--zone", "UTC", "--local", "1.1.1990"}, "give --place NAME or --zone ZONE"},
      {{"chart", "--zone", "UTC", "--local", "1.1.1990"}, "--lat"},
      {{"chart", "--zone", "Mars/Olympus", "--local", "1.1.1990", "--lat", "1", "--lon", "1"}, "no time zone"},
      {{"chart", "--place", "Nowhere", "--local", "1.1.1990"}, "no place of the atlas"},
      {{"chart", "--place", "Москва", "--local", "1.1.1990", "--lat", "1"}, "gives the latitude"},
      {{"chart", "--place", "Berlin", "--local", "31.10.2021.2:3000"}, "say --earlier or --later"},
      {{"chart", "--place", "Berlin", "--local", "31.10.2021.2:3000", "--earlier", "--later"}, "say --earlier"},
      {{"chart", "--place", "Berlin", "--local", "noon"}, "not a date and time"},
      {{"chart", "--place", "Berlin", "--local", "1.1.1990.18.5"}, "ambiguous time"},
      {{"chart", "--place", "Berlin", "--local", "1.1.1990.18.75"}, "not a time of day"},
      {{"chart", "--place", "Berlin", "--local", "29.2.2001.12:00"}, "not a day of the calendar"},
      {{"chart", "--place", "Berlin", "--local", "1.1.1990", "--name", "Two words"}, "one word"},
      {{"batch", "--zone", "UTC", "--local", "1.1.1990", "f.dd"}, "take a record line"},
      {{"chart", "--place"}, "needs a value"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = c.words;
    const ToolRun r = Resolve(words);
    // Misused options end with 2, unlike the 1 of the missing zone data and the failed write
    // above.
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

// The built radix-tool hands these to radix-tool-zones and stays free of
// cctz (and so of the shared C++ library it needs) itself.
TEST_F(ZoneTool, TheBuiltRadixToolStartsTheZonesProgram) {
  const fs::path out = dir_ / "out.txt";
  // The first command creates the file and the second appends to it. Joined by &&, they give 0
  // only if both succeed. The second also sends its standard error there, since that is where the
  // record line is told.
  const std::string command = std::string("'") + RADIX_TOOL_PATH + "' zone Europe/Moscow 1.7.1985.12:0000 >'" +
                              out.string() + "' && '" + RADIX_TOOL_PATH + "' chart --place Perm --local " +
                              "1.1.1990.12:0000 --format tsv >>'" + out.string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("offset:       +4 MSD, summer time\nsummer time:  yes\n"), std::string::npos) << text;
  // Noon in Perm at +5 is 7h Greenwich, and its 56.2502 degrees east are written 56.1501: 15
  // minutes and 1 second.
  EXPECT_NE(text.find("record line: NonName 1.1.1990.7:0000(58.0038,56.1501)"), std::string::npos) << text;
  // A pipeline ends with the status of its last command, and grep gives non-zero when no line
  // matches. So the non-zero result below means that cctz was not listed. The file is free to be
  // overwritten, its text having been read already.
  const std::string ldd = "ldd '" + std::string(RADIX_TOOL_PATH) + "' 2>&1 | grep cctz >'" + out.string() + "'";
  EXPECT_NE(std::system(ldd.c_str()), 0) << "radix-tool does not load cctz";
}

}  // namespace
}  // namespace radix
