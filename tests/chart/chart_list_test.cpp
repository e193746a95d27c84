/*
 * Exercises the chart list, a table of 200 entries counted from 1, each holding a record line and
 * a mark. StoreEntry and AppendEntry turn a ChartSlot into a line, LoadEntry reads a line back
 * into a slot, and LoadDatabaseFile appends lines from a file. Entries 1 and 2 are fixed places
 * that record deletion spares; records follow from 3 without gaps, and the cursor has to stay on
 * an occupied entry. ListUpTo builds such a list and NameOf reads a name back from its line, so
 * most tests compare names.
 */
#include "chart/chart_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/cp866.h"
#include "chart/record_line.h"
#include "sphere/calendar.h"

namespace radix {
namespace {

// Sets the name, date, time and place only. The moment is not worked out here, so tests that need
// one load the slot from a line or compute it with MomentFromDate.
ChartSlot Slot(std::string name, int day, int month, int year, double hour, double lat = 55.0, double lon = 37.0) {
  ChartSlot slot;
  slot.name = std::move(name);
  slot.day = day;
  slot.month = month;
  slot.year = year;
  slot.time_of_day = hour;
  slot.geo_latitude = lat;
  slot.geo_longitude = lon;
  return slot;
}

// Entries 1 and 2 as at start-up, then records named A3, A4, ... up to `last`.
ChartList ListUpTo(int last) {
  // Entries 1 and 2 must be stored first, since AppendEntry takes the first empty entry. With
  // `last` at 2 the loop adds nothing and the list holds just those two.
  ChartList list;
  StoreEntry(list, 1, Slot("NonName", 2, 4, 1963, 1.5));
  StoreEntry(list, 2, Slot("T", 20, 11, 1991, 0.0));
  for (int k = 3; k <= last; ++k) EXPECT_TRUE(AppendEntry(list, Slot("A" + std::to_string(k), 1, 1, 2000, 12.0)));
  return list;
}

std::string NameOf(const ChartList& list, int k) { return SplitRecordLine(list.Entry(k).text).name; }

TEST(ChartListStore, StoreEntryWritesTheWholeLineAndKeepsTheMark) {
  ChartList list;
  list.Entry(1).marked = true;
  StoreEntry(list, 1, Slot("NonName", 2, 4, 1963, 1.5));
  // The time is hours, a colon, then two digits each of minutes and seconds: 1.5 hours becomes
  // 1:3000. Places have the same layout with a point after the degrees.
  EXPECT_EQ(list.Entry(1).text, "NonName 2.4.1963.1:3000(55.0000,37.0000)");
  EXPECT_TRUE(list.Entry(1).marked);
  // The shorter line replaces the longer one completely. A place of 0, 0 is left out together with
  // its brackets.
  StoreEntry(list, 1, Slot("Name", 1, 1, 2000, 12.0, 0.0, 0.0));
  EXPECT_EQ(list.Entry(1).text, "Name 1.1.2000.12:0000");
}

TEST(ChartListStore, AppendFillsTheFirstEmptyEntryUntilTwoHundred) {
  ChartList list = ListUpTo(5);
  EXPECT_EQ(CountEntries(list), 5);
  for (int k = 3; k <= 5; ++k) EXPECT_EQ(NameOf(list, k), "A" + std::to_string(k));
  for (int k = 6; k <= kChartListSize; ++k) ASSERT_TRUE(AppendEntry(list, Slot("B", 1, 1, 2000, 12.0)));
  EXPECT_EQ(CountEntries(list), kChartListSize);
  // A full list refuses the record by returning false and leaves entry 200 as it was.
  EXPECT_FALSE(AppendEntry(list, Slot("Extra", 1, 1, 2000, 12.0)));
  EXPECT_EQ(NameOf(list, kChartListSize), "B");
  // With entry 200 taken the list counts as full even with a hole before it.
  DeleteEntry(list, 7);
  list.Entry(kChartListSize).text = "Last 1.1.2000";
  EXPECT_FALSE(AppendEntry(list, Slot("Extra", 1, 1, 2000, 12.0)));
}

TEST(ChartListLoad, LoadEntryReadsNameDateTimeAndPlace) {
  struct Case {
    const char* line;
    const char* name;
    int day, month, year;
    double hour, lat, lon;
  };
  // The digits after the point are minutes and seconds, not a decimal fraction: -33.3000 is 33
  // degrees 30 minutes, so -33.5, and -70.4000 is -70 - 40/60. A line without a time means noon,
  // and one without a place means 0, 0. Leading blanks and words after the data are ignored.
  const std::vector<Case> cases = {
      {"NonName 2.4.1963.1:3000(55.0000,37.0000)", "NonName", 2, 4, 1963, 1.5, 55.0, 37.0},
      {"Name 1.1.2000", "Name", 1, 1, 2000, 12.0, 0.0, 0.0},
      {"Name 9.7.1950.14:0520(-33.3000,-70.4000)", "Name", 9, 7, 1950, 14.0 + 5.0 / 60 + 20.0 / 3600, -33.5, -70.0 - 40.0 / 60},
      {"  Other   1.1.2000.12:0000   trailing words", "Other", 1, 1, 2000, 12.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ChartList list;
    list.Entry(3).text = c.line;
    ChartSlot slot;
    // The mark and the longitude are set beforehand to tell what loading touches: the mark stays,
    // while the longitude is reset because it belonged to the previous chart.
    slot.marks[kSun] = 1;
    slot.positions[kSun] = Longitude::Of(123.0);
    ASSERT_TRUE(LoadEntry(list, 3, slot));
    EXPECT_EQ(slot.name, c.name);
    EXPECT_EQ(slot.day, c.day);
    EXPECT_EQ(slot.month, c.month);
    EXPECT_EQ(slot.year, c.year);
    EXPECT_NEAR(slot.time_of_day, c.hour, 1e-9);
    EXPECT_NEAR(slot.geo_latitude, c.lat, 1e-9);
    EXPECT_NEAR(slot.geo_longitude, c.lon, 1e-9);
    EXPECT_DOUBLE_EQ(slot.moment, MomentFromDate(c.year, c.month, c.day, c.hour));
    EXPECT_FALSE(slot.positions[kSun].computed());
    EXPECT_EQ(slot.marks[kSun], 1) << "marks are not touched";
    // EntryMoment reads the same line without a slot and has to agree with LoadEntry.
    const auto moment = EntryMoment(list, 3);
    ASSERT_TRUE(moment.has_value());
    EXPECT_DOUBLE_EQ(*moment, slot.moment);
  }
}

// The moment always goes with the date fields, even those of a line read
// only in part.
TEST(ChartListLoad, AnInvalidOrEmptyEntryKeepsTheLongitudesAndTheMomentFollowsTheFieldsRead) {
  ChartList list;
  // Reading stops at the month "x", after the day. The slot ends up mixed: day 5 from the line,
  // month 2, year 1980 and 3 o'clock from before, and the moment is that of 5 February 1980. A
  // caller that needs the old chart after a failure must keep its own copy.
  list.Entry(3).text = "Broken 5.x.1990";
  ChartSlot slot = Slot("Old", 1, 2, 1980, 3.0);
  slot.positions[kMoon] = Longitude::Of(10.0);
  EXPECT_FALSE(LoadEntry(list, 3, slot));
  EXPECT_EQ(slot.name, "Broken") << "the name is taken before the data is read";
  EXPECT_EQ(slot.day, 5) << "fields read before the fault are kept";
  EXPECT_EQ(slot.month, 2);
  EXPECT_EQ(slot.moment, MomentFromDate(1980, 2, 5, 3.0));
  EXPECT_EQ(slot.positions[kMoon].degrees(), 10.0);
  EXPECT_FALSE(EntryMoment(list, 3).has_value());

  // Entry 4 is empty, so there is not even a name to take and the slot keeps the one from the
  // previous attempt.
  EXPECT_FALSE(LoadEntry(list, 4, slot));
  EXPECT_EQ(slot.name, "Broken");
  EXPECT_FALSE(EntryMoment(list, 4).has_value());
}

TEST(ChartListDelete, DeleteEntryMovesTheRestDown) {
  ChartList list = ListUpTo(5);
  list.Entry(4).marked = true;
  DeleteEntry(list, 3);
  EXPECT_EQ(NameOf(list, 3), "A4");
  EXPECT_TRUE(list.Entry(3).marked) << "the mark moves with its entry";
  EXPECT_EQ(NameOf(list, 4), "A5");
  EXPECT_FALSE(list.Occupied(5));
  EXPECT_EQ(CountEntries(list), 4);

  // The last entry has no successor to move into its place, so its text and mark have to be
  // cleared separately.
  ChartList full = ListUpTo(kChartListSize);
  full.Entry(kChartListSize).marked = true;
  DeleteEntry(full, kChartListSize);
  EXPECT_FALSE(full.Occupied(kChartListSize));
  EXPECT_FALSE(full.Entry(kChartListSize).marked);
}

TEST(ChartListDelete, DeleteMarkedRemovesEveryMarkedRecordButNotTheSlots) {
  struct Case {
    std::vector<int> marked;
    std::vector<std::string> left;  // names of entries 3.. after the deletion
  };
  // Neighbouring marks are the hard case: when entry 3 goes, the marked entry 4 moves into its
  // place and would be skipped by a loop that simply steps on. The last row marks entries 1 and 2
  // as well, and they must survive.
  const std::vector<Case> cases = {
      {{3, 4}, {"A5", "A6", "A7"}},
      {{4, 5, 6}, {"A3", "A7"}},
      {{3, 5, 7}, {"A4", "A6"}},
      {{3, 4, 5, 6, 7}, {}},
      {{1, 2, 7}, {"A3", "A4", "A5", "A6"}},
  };
  for (const Case& c : cases) {
    ChartList list = ListUpTo(7);
    for (int k : c.marked) list.Entry(k).marked = true;
    DeleteMarked(list);
    std::vector<std::string> left;
    for (int k = 3; list.Occupied(k); ++k) left.push_back(NameOf(list, k));
    EXPECT_EQ(left, c.left);
    EXPECT_TRUE(list.Occupied(1));
    EXPECT_TRUE(list.Occupied(2));
    // Starts at 3: whether entries 1 and 2 keep their marks is not checked here.
    for (int k = 3; k <= kChartListSize; ++k) EXPECT_FALSE(list.Entry(k).marked) << k;
    EXPECT_EQ(CountEntries(list), 2 + static_cast<int>(c.left.size()));
  }
}

TEST(ChartListDelete, ClearRecordsAndClearList) {
  ChartList list = ListUpTo(9);
  list.list_cursor = 8;
  list.Entry(1).marked = true;
  list.Entry(5).marked = true;
  // Empties entries from 3 on and leaves 1 and 2 with their marks, whereas ClearList below empties
  // those too. Both put the cursor back on 1.
  ClearRecords(list);
  EXPECT_EQ(CountEntries(list), 2);
  EXPECT_TRUE(list.Entry(1).marked);
  EXPECT_FALSE(list.Entry(5).marked);
  EXPECT_EQ(list.list_cursor, 1);
  list.list_cursor = 2;
  ClearList(list);
  EXPECT_EQ(CountEntries(list), 0);
  EXPECT_FALSE(list.Entry(1).marked);
  EXPECT_EQ(list.list_cursor, 1);
}

TEST(ChartListCursor, MoveCursorStaysOnOccupiedEntries) {
  struct Case {
    int last;  // entries 1..last occupied
    int cursor;
    int step;
    int expected;
    bool moved;
  };
  // A step is refused when it would leave the list or land on an empty entry: from 2 with two
  // entries, or from 200 where no entry follows. The cursor then stays and the result is false, so
  // a caller can tell whether anything moved.
  const std::vector<Case> cases = {
      {5, 5, +1, 5, false}, {5, 4, +1, 5, true},  {5, 1, -1, 1, false}, {5, 3, -1, 2, true},
      {2, 2, +1, 2, false}, {200, 200, +1, 200, false}, {200, 199, +1, 200, true},
  };
  for (const Case& c : cases) {
    ChartList list = ListUpTo(c.last);
    list.list_cursor = c.cursor;
    EXPECT_EQ(MoveCursor(list, c.step), c.moved) << c.cursor << " " << c.step;
    EXPECT_EQ(list.list_cursor, c.expected);
  }
}

TEST(ChartListCursor, ToggleAndClearMarks) {
  ChartList list = ListUpTo(4);
  list.list_cursor = 2;
  // The mark changes on the entry under the cursor, so the cursor is set before each group of
  // calls. Two toggles cancel out.
  ToggleMark(list);
  EXPECT_TRUE(list.Entry(2).marked);
  list.list_cursor = 4;
  ToggleMark(list);
  ToggleMark(list);
  EXPECT_FALSE(list.Entry(4).marked);
  ToggleMark(list);
  ClearMarks(list);
  for (const auto& entry : list.entries) EXPECT_FALSE(entry.marked);
}

TEST(ChartListCursor, CountAndClampBringsTheCursorBack) {
  ChartList list = ListUpTo(6);
  list.list_cursor = 6;
  // Deleting does not move the cursor, which is left on entry 6 while only four remain.
  // CountAndClamp must therefore follow deletions before the cursor is used to reach an entry.
  DeleteEntry(list, 6);
  DeleteEntry(list, 5);
  EXPECT_EQ(CountAndClamp(list), 4);
  EXPECT_EQ(list.list_cursor, 4);
  list.list_cursor = 3;
  EXPECT_EQ(CountAndClamp(list), 4);
  EXPECT_EQ(list.list_cursor, 3);
  ClearList(list);
  // An empty list puts the cursor on 1, not on 0, which is no entry number.
  EXPECT_EQ(CountAndClamp(list), 0);
  EXPECT_EQ(list.list_cursor, 1);
}

TEST(ChartListPlace, MoveToPlaceExchangesAndLoads) {
  ChartList list = ListUpTo(5);
  list.Entry(4).text = "Moved 9.7.1950.14:0520(-33.3000,-70.4000)";
  list.Entry(4).marked = true;
  list.list_cursor = 4;
  ChartSlot natal = Slot("NonName", 2, 4, 1963, 1.5);
  natal.marks[kMoon] = 17;
  // The entry under the cursor and the place exchange both text and mark, so the old chart is kept
  // at entry 4. The slot is then loaded from the new line, but its object marks, 17 here, belong
  // to the slot and stay.
  ASSERT_TRUE(MoveToPlace(list, 1, natal));
  EXPECT_EQ(NameOf(list, 1), "Moved");
  EXPECT_TRUE(list.Entry(1).marked);
  EXPECT_EQ(list.Entry(4).text, "NonName 2.4.1963.1:3000(55.0000,37.0000)");
  EXPECT_FALSE(list.Entry(4).marked);
  EXPECT_EQ(natal.name, "Moved");
  EXPECT_EQ(natal.year, 1950);
  EXPECT_EQ(natal.marks[kMoon], 17);

  // The transit place cannot be taken from entry 1.
  list.list_cursor = 1;
  // A copy of the whole list, to show that a refused move changes neither the lines nor, below,
  // the slot.
  const ChartList before = list;
  ChartSlot transit = Slot("T", 20, 11, 1991, 0.0);
  EXPECT_FALSE(MoveToPlace(list, 2, transit));
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(list.Entry(k).text, before.Entry(k).text);
  EXPECT_EQ(transit.name, "T");
}

// Gives each test its own temporary directory, removed afterwards with whatever the test wrote, so
// files of the same name do not meet.
class LoadDatabaseFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "radix-list-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable buffer, and `pattern` holds the
    // real name only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path Write(const char* name, const std::string& bytes) {
    const std::filesystem::path path = dir_ / name;
    // Binary mode keeps the line ends and the Ctrl-Z byte as given. The unnamed stream is closed
    // at the end of the statement, so the bytes are in the file before the path is used.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path dir_;
};

// London lies on the Greenwich meridian: its chart written to a database
// file and read back keeps its latitude (and with it its houses).
TEST_F(LoadDatabaseFileTest, LondonSurvivesARoundTripThroughTheFile) {
  ChartList written = ListUpTo(2);
  // The latitude is 51 degrees 30 minutes 30 seconds and the longitude exactly 0. One zero
  // coordinate must not make the writer drop the place; only 0, 0 is left out.
  const ChartSlot london = Slot("London", 9, 7, 1950, 14.5, 51.5 + 30.0 / 3600, 0.0);
  ASSERT_TRUE(AppendEntry(written, london));
  const auto path = Write("FAST.ddd", written.Entry(3).text + "\r\n");

  ChartList read = ListUpTo(2);
  // The result is an optional error, so false means the file was read.
  EXPECT_FALSE(LoadDatabaseFile(read, path));
  ChartSlot back;
  ASSERT_TRUE(LoadEntry(read, 3, back));
  EXPECT_EQ(back.name, "London");
  EXPECT_NEAR(back.geo_latitude, london.geo_latitude, 1e-9);
  EXPECT_EQ(back.geo_longitude, 0.0);
  EXPECT_DOUBLE_EQ(back.moment, MomentFromDate(1950, 7, 9, 14.5));
}

TEST_F(LoadDatabaseFileTest, LinesFillTheEntriesAfterTheLastRecord) {
  ChartList list = ListUpTo(4);
  list.list_cursor = 4;
  // 21 characters and 100 more make 121, beyond the 80 that an entry takes from a line.
  const std::string long_line = "Long 1.1.2000.12:0000" + std::string(100, 'x');
  // The text after \x1a starts a new literal on purpose: joined to it, the "a" of "after" would be
  // read as another hex digit of the escape. Ctrl-Z ends the data as in DOS text files, so nothing
  // behind it becomes an entry. Both kinds of line end are accepted.
  const auto path = Write("FAST.ddd", "One 9.7.1950.14:0520(-33.3000,-70.4000)\r\n"
                                      "Two 1.1.2000\n" +
                                          long_line + "\r\n"
                                                      "\r\n"  // an empty line opens no gap
                                                      "Last 2.4.1963\x1a"
                                                      "after Ctrl-Z 1.1.1\r\n");
  EXPECT_FALSE(LoadDatabaseFile(list, path));
  EXPECT_EQ(list.Entry(5).text, "One 9.7.1950.14:0520(-33.3000,-70.4000)");
  EXPECT_EQ(list.Entry(6).text, "Two 1.1.2000");
  EXPECT_EQ(list.Entry(7).text, long_line.substr(0, 80));
  EXPECT_EQ(list.Entry(8).text, "Last 2.4.1963");
  EXPECT_EQ(CountEntries(list), 8);
  // Loading leaves the cursor where it was instead of moving it to the new records.
  EXPECT_EQ(list.list_cursor, 4);
  EXPECT_EQ(NameOf(list, 4), "A4") << "the records already there stay";
}

TEST_F(LoadDatabaseFileTest, StopsAtTwoHundred) {
  std::string lines;
  for (int i = 1; i <= 250; ++i) lines += "R" + std::to_string(i) + " 1.1.2000\r\n";
  const auto path = Write("big.ddd", lines);
  ChartList list = ListUpTo(10);
  // Ten entries are taken, so 190 of the 250 lines fit and R190 lands on entry 200. The other 60
  // are dropped without an error.
  EXPECT_FALSE(LoadDatabaseFile(list, path));
  EXPECT_EQ(CountEntries(list), kChartListSize);
  EXPECT_EQ(NameOf(list, 11), "R1");
  EXPECT_EQ(NameOf(list, 200), "R190");

  // Entries 1..199 full: nothing happens, even with entry 200 empty.
  DeleteEntry(list, 200);
  EXPECT_FALSE(LoadDatabaseFile(list, path));
  EXPECT_FALSE(list.Occupied(200));
}

TEST_F(LoadDatabaseFileTest, MissingFileDoesNothingUnreadableFileIsReported) {
  ChartList list = ListUpTo(3);
  // A file that does not exist counts as nothing to load, not as an error.
  EXPECT_FALSE(LoadDatabaseFile(list, dir_ / "none.ddd"));
  EXPECT_EQ(CountEntries(list), 3);

  // A folder of that name exists but cannot be read as a file.
  const auto error = LoadDatabaseFile(list, dir_);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->file, dir_.string());
  EXPECT_FALSE(error->reason.empty());
  EXPECT_EQ(CountEntries(list), 3);
}

TEST_F(LoadDatabaseFileTest, AFileLargerThanAnyDatabaseIsRefusedAndTheListStays) {
  ChartList list = ListUpTo(3);
  const auto path = Write("huge.ddd", "R1 1.1.2000\r\n");
  // Extends the file to 1 GiB without writing the bytes. Its first line is a valid record, so the
  // unchanged count below shows that the size is refused before any line is taken.
  std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
  const auto error = LoadDatabaseFile(list, path);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->file, path.string());
  EXPECT_NE(error->reason.find("too large for a chart database"), std::string::npos) << error->reason;
  EXPECT_EQ(CountEntries(list), 3);
  EXPECT_EQ(NameOf(list, 3), "A3");
}

}  // namespace
}  // namespace radix
