/*
 * Pins the name tables of objects, signs and months, and the preset object sets, to their exact
 * contents. Non-ASCII texts are compared as CP866, one byte a character, so the sizes checked here
 * are also character counts. Full names can be looked up in the fixed table alone or through an
 * ObjectNames value, which carries a replaceable name for kPlanetNode. The remaining tests cover
 * lengths, uniqueness and indices outside the tables.
 */
#include "chart/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/text.h"

namespace radix {
namespace {

TEST(ObjectCatalogue, NamesAsTheProgramShowsThem) {
  // Blanks inside the quotes are part of the data: "MC " and " ЛУНА   " must match to the last
  // space.
  const struct {
    ObjectId object;
    std::string_view short_name, code, full_name, label;
  } cases[] = {
      {kSun, "Sun"_cp, "СОЛ"_cp, "Солнце"_cp, " СОЛНЦЕ "_cp},
      {kMoon, "Moon"_cp, "ЛУН"_cp, "Луна"_cp, " ЛУНА   "_cp},
      {kMercury, "Merc"_cp, "МЕР"_cp, "Меркурий"_cp, " МЕРК.  "_cp},
      {kJupiter, "Jupiter"_cp, "ЮП"_cp, "Юпитер"_cp, " ЮПИТЕР "_cp},
      {kPluto, "Pluton"_cp, "ПЛ"_cp, "Плутон"_cp, " ПЛУТОН "_cp},
      {kAscendant, "Asc"_cp, "ASC"_cp, "Асцeндент"_cp, " АСЦ.   "_cp},
      {kZenith, "Zenit"_cp, "MC "_cp, "Зенит"_cp, " ЗЕНИТ  "_cp},
      {kAscendingNode, "Acc.Node"_cp, "УЗЛ "_cp, "Восх.Лун.узел"_cp, " ВОСХ-У "_cp},
      {kDescendingNode, "Des.Node"_cp, "НИСХ-У "_cp, "Нисх.Лун.узел"_cp, " НИСХ-У "_cp},
      {kCusp2, "2 H"_cp, "2Д"_cp, "2-й Дом"_cp, " 2-ДОМ  "_cp},
      {kCusp3, "3 H"_cp, " 3Д "_cp, "3-й Дом"_cp, " 3-ДОМ  "_cp},
      {kCusp12, "12 H"_cp, " 12Д "_cp, "12-й Дом"_cp, " 12-ДОМ "_cp},
      {kWhiteMoon, "Белая Луна"_cp, " Б-ЛУН "_cp, "Белая Луна"_cp, " Б-ЛУНА "_cp},
      {kBlackMoon, "Черная Лун"_cp, " Ч-ЛУН "_cp, "Черная Луна"_cp, " Ч-ЛУНА "_cp},
      {kChiron, "Хирон"_cp, " ХИРОН  "_cp, "Хирон"_cp, " ХИРОН  "_cp},
      {kPartOfFortune, "Pars Fortu"_cp, " ФОРТ.  "_cp, "Точка Счастья"_cp, " ФОРТ.  "_cp},
      {kPointOfSaturn, "Planets No"_cp, " Т-САТ. "_cp, "Точка Сатурна"_cp, " Т-САТ. "_cp},
      {kPlanetNode, "Planets No"_cp, " УЗЛ "_cp, "Узлы ПЛАНЕТ      "_cp, " Восх-У "_cp},
  };
  // Left as constructed, so looking a name up through it must agree with the lookup that takes the
  // object alone.
  const ObjectNames names;
  for (const auto& c : cases) {
    SCOPED_TRACE(Index(c.object));
    EXPECT_EQ(ObjectShortName(c.object), c.short_name);
    EXPECT_EQ(ObjectCode(c.object), c.code);
    EXPECT_EQ(ObjectFullName(c.object, names), c.full_name);
    EXPECT_EQ(ObjectFullName(c.object), c.full_name);
    EXPECT_EQ(ObjectLabel(c.object), c.label);
    // A record has to carry the id it is found under; a row out of order in the table would fail
    // here.
    EXPECT_EQ(ObjectRecordOf(c.object).id, c.object);
  }
}

TEST(ObjectCatalogue, RadixToolNamesAreWholeAndTellTheObjectsApart) {
  // The short names are cut to ten characters ("Pars Fortu") and two are the
  // same ("Planets No"); the names radix-tool writes are neither.
  EXPECT_EQ(ObjectRecordOf(kBlackMoon).name, "Black Moon");
  EXPECT_EQ(ObjectRecordOf(kPartOfFortune).name, "Part of Fortune");
  EXPECT_EQ(ObjectRecordOf(kPlanetNode).name, "Node of a chosen planet");
  std::set<std::string_view> seen;
  for (const ObjectRecord& object : ObjectRecords()) {
    // insert reports false in `second` when the name is already in the set, which is how a
    // duplicate shows.
    EXPECT_TRUE(seen.insert(object.name).second) << object.name;
    // Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where
    // it is unsigned they fail the second.
    for (const char c : object.name) EXPECT_TRUE(c >= ' ' && c < 0x7F) << object.name << ": plain ASCII";
  }
}

TEST(ObjectCatalogue, AscendantCarriesALatinE) {
  const std::string_view name = ObjectFullName(kAscendant);
  ASSERT_EQ(name.size(), 9u);
  // Counting from 0, the fourth letter is the Latin one. It looks the same on screen but is a
  // different byte, so retyping the name in Cyrillic would break exact comparisons.
  EXPECT_EQ(name[3], 'e');
  EXPECT_NE(name, "Асцендент"_cp);  // the all-Cyrillic spelling is another text
}

// Short names may take 10 characters and codes 8, and neither may be empty. A label must be
// exactly 8, blanks included.
TEST(ObjectCatalogue, EveryEntryFitsItsLength) {
  const ObjectNames names;
  for (const ObjectRecord& object : ObjectRecords()) {
    SCOPED_TRACE(Index(object.id));
    EXPECT_FALSE(object.short_name.empty());
    EXPECT_LE(object.short_name.size(), 10u);
    EXPECT_FALSE(object.code.empty());
    EXPECT_LE(object.code.size(), 8u);
    EXPECT_FALSE(ObjectFullName(object.id, names).empty());
    EXPECT_EQ(object.label.size(), 8u);  // every label is padded to 8
  }
}

TEST(ObjectCatalogue, OutsideTheTablesIsEmpty) {
  // The sign and month tables count from 1 to 12, so 0 and 13 are the nearest indices outside.
  // They must give an empty text rather than read past a table.
  for (int index : {0, 13, -5}) {
    EXPECT_TRUE(SignAbbreviation(index).empty());
    EXPECT_TRUE(SignLocative(index).empty());
    EXPECT_TRUE(SignNominative(index).empty());
    EXPECT_TRUE(MonthAbbreviation(index).empty());
    EXPECT_TRUE(RomanNumeral(index).empty());
  }
}

TEST(PlanetNodeName, IsReplacedPerOwnerAndStartsAsTheCatalogueHasIt) {
  ObjectNames names;
  EXPECT_EQ(ObjectFullName(kPlanetNode, names), "Узлы ПЛАНЕТ      "_cp);
  // The new name lives in this ObjectNames value alone: a lookup without it, or with a fresh one,
  // still gives the catalogue's text.
  SetPlanetNodeName(names, "Узел Марса"_cp);
  EXPECT_EQ(ObjectFullName(kPlanetNode, names), "Узел Марса"_cp);
  EXPECT_EQ(ObjectFullName(kPlanetNode), "Узлы ПЛАНЕТ      "_cp);  // the fixed table is untouched
  EXPECT_EQ(ObjectFullName(kPlanetNode, ObjectNames{}), "Узлы ПЛАНЕТ      "_cp);
  EXPECT_EQ(ObjectFullName(kMars, names), "Марс"_cp);  // only object 30 changes
  // An overlong name is cut to the limit, not refused: 300 characters become 255.
  SetPlanetNodeName(names, std::string(300, 'x'));
  EXPECT_EQ(ObjectFullName(kPlanetNode, names).size(), kShortStringMax);
}

TEST(ObjectMarkLabel, NamesTheFourMarks) {
  EXPECT_EQ(ObjectMarkLabel(kMarkOff), "-нет "_cp);
  EXPECT_EQ(ObjectMarkLabel(kMarkCounted), "-учит."_cp);
  EXPECT_EQ(ObjectMarkLabel(kMarkNotAspected), "-не асп. "_cp);
  EXPECT_EQ(ObjectMarkLabel(kMarkConjunctionsOnly), "-соед."_cp);
  // 2 is not one of the four marks, so it has no label.
  EXPECT_TRUE(ObjectMarkLabel(2).empty());
}

TEST(SignTables, AbbreviationsFitTheTableColumnAndTellTheSignsApart) {
  // radix-tool chart writes the abbreviation in a column of eight; the state
  // matrix centres the nominative and the locative in its forty-wide column.
  for (int sign = 1; sign <= 12; ++sign) {
    // Seven characters leave at least one blank in a column of eight.
    EXPECT_LE(SignAbbreviation(sign).size(), 7u) << sign;
    EXPECT_LE(SignLocative(sign).size(), 9u) << sign;
    // Comparing with the earlier signs only still covers each pair once, 12 * 11 / 2 = 66 in all.
    for (int other = 1; other < sign; ++other) EXPECT_NE(SignAbbreviation(sign), SignAbbreviation(other)) << sign;
  }
}

TEST(MonthTables, HoldAbbreviationsAndRomanNumerals) {
  // The spellings are irregular, some with a full stop and some without, and are checked exactly
  // as they stand. Months count from 1 and these arrays from 0, hence month - 1.
  const char* abbreviations[] = {"Jan.", "Feb.", "Mar", "Apr.", "May", "Jun",
                                 "Jul",  "Aug.", "Sent", "Oct.", "Nov", "Dec."};
  const char* numerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(MonthAbbreviation(month), abbreviations[month - 1]) << month;
    EXPECT_EQ(RomanNumeral(month), numerals[month - 1]) << month;
  }
  EXPECT_EQ(RomanNumeral(8), "VIII");
}

TEST(StandardObjectSet, HoldsTheFivePresets) {
  // By ObjectId: Sun..Pluto, Asc, Des, Nadir, Zenith, nodes, cusps 2..12,
  // White Moon, Black Moon, Proserpina, Chiron, Fortune, Point of Saturn, node.
  const ObjectMarks set1 = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 9, 9, 9, 9, 9,
                            9, 9, 9, 9, 9, 9, 9, 9, 0, 0, 9, 0, 9, 0, 0};
  const ObjectMarks set2 = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 9, 9,
                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const ObjectMarks set4 = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 9, 0, 0, 0,
                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Empty braces set each mark to zero.
  const ObjectMarks all_off{};
  EXPECT_EQ(StandardObjectSet(1), set1);
  EXPECT_EQ(StandardObjectSet(2), set2);
  // Preset 3 has the same marks as preset 1, and preset 5 is entirely zero. Numbers outside 1 to 5
  // give that same zero set, so the result alone does not tell a bad number from preset 5.
  EXPECT_EQ(StandardObjectSet(3), set1);
  EXPECT_EQ(StandardObjectSet(4), set4);
  EXPECT_EQ(StandardObjectSet(5), all_off);
  EXPECT_EQ(StandardObjectSet(0), all_off);
  EXPECT_EQ(StandardObjectSet(6), all_off);
}

}  // namespace
}  // namespace radix
