/*
 * Holds the fixed name tables and preset mark sets as compile-time constants and answers lookups
 * into them. Object lookups go through one record table indexed directly by ObjectId, while sign
 * and month lookups share a bounds-checked helper. The tables are never modified; the one name
 * that can change, that of kPlanetNode, lives in an ObjectNames owned by the caller. Its text is
 * built by PlanetNodeFullName, stored by SetPlanetNodeName and read back by the two-argument
 * ObjectFullName.
 */
#include "chart/catalogue.h"

#include "base/text.h"

namespace radix {

namespace {

using namespace std::string_view_literals;

// One record per object, in ObjectId order:
//  id              short name       code           full name          label      name
constexpr std::array<ObjectRecord, kObjectCount> kObjectRecords = {{
    {kSun, "Sun"_cp, "СОЛ"_cp, "Солнце"_cp, " СОЛНЦЕ "_cp, "Sun"},
    {kMoon, "Moon"_cp, "ЛУН"_cp, "Луна"_cp, " ЛУНА   "_cp, "Moon"},
    {kMercury, "Merc"_cp, "МЕР"_cp, "Меркурий"_cp, " МЕРК.  "_cp, "Mercury"},
    {kVenus, "Venus"_cp, "ВЕН"_cp, "Венера"_cp, " ВЕНЕРА "_cp, "Venus"},
    {kMars, "Mars"_cp, "МАР"_cp, "Марс"_cp, " МАРС   "_cp, "Mars"},
    {kJupiter, "Jupiter"_cp, "ЮП"_cp, "Юпитер"_cp, " ЮПИТЕР "_cp, "Jupiter"},
    {kSaturn, "Saturn"_cp, "САТ"_cp, "Сатурн"_cp, " САТУРН "_cp, "Saturn"},
    {kUranus, "Uranus"_cp, "УР"_cp, "Уран"_cp, " УРАН   "_cp, "Uranus"},
    {kNeptune, "Neptune"_cp, "НЕП"_cp, "Нептун"_cp, " НЕПТУН "_cp, "Neptune"},
    {kPluto, "Pluton"_cp, "ПЛ"_cp, "Плутон"_cp, " ПЛУТОН "_cp, "Pluto"},
    {kAscendant, "Asc"_cp, "ASC"_cp, "Асцeндент"_cp, " АСЦ.   "_cp, "Ascendant"},
    {kDescendant, "Des"_cp, "DES"_cp, "Десцендент"_cp, " ДСЦ.   "_cp, "Descendant"},
    {kNadir, "Nadir"_cp, "IC"_cp, "Надир"_cp, " НАДИР  "_cp, "Nadir"},
    {kZenith, "Zenit"_cp, "MC "_cp, "Зенит"_cp, " ЗЕНИТ  "_cp, "Zenith"},
    {kAscendingNode, "Acc.Node"_cp, "УЗЛ "_cp, "Восх.Лун.узел"_cp, " ВОСХ-У "_cp, "Ascending lunar node"},
    {kDescendingNode, "Des.Node"_cp, "НИСХ-У "_cp, "Нисх.Лун.узел"_cp, " НИСХ-У "_cp, "Descending lunar node"},
    {kCusp2, "2 H"_cp, "2Д"_cp, "2-й Дом"_cp, " 2-ДОМ  "_cp, "Cusp of house 2"},
    {kCusp3, "3 H"_cp, " 3Д "_cp, "3-й Дом"_cp, " 3-ДОМ  "_cp, "Cusp of house 3"},
    {kCusp5, "5 H"_cp, " 5Д  "_cp, "5-й Дом"_cp, " 5-ДОМ  "_cp, "Cusp of house 5"},
    {kCusp6, "6 H"_cp, " 6Д  "_cp, "6-й Дом"_cp, " 6-ДОМ  "_cp, "Cusp of house 6"},
    {kCusp8, "8 H"_cp, " 8Д  "_cp, "8-й Дом"_cp, " 8-ДОМ  "_cp, "Cusp of house 8"},
    {kCusp9, "9 H"_cp, " 9Д  "_cp, "9-й Дом"_cp, " 9-ДОМ  "_cp, "Cusp of house 9"},
    {kCusp11, "11 H"_cp, " 11Д "_cp, "11-й Дом"_cp, " 11-ДОМ "_cp, "Cusp of house 11"},
    {kCusp12, "12 H"_cp, " 12Д "_cp, "12-й Дом"_cp, " 12-ДОМ "_cp, "Cusp of house 12"},
    {kWhiteMoon, "Белая Луна"_cp, " Б-ЛУН "_cp, "Белая Луна"_cp, " Б-ЛУНА "_cp, "White Moon"},
    {kBlackMoon, "Черная Лун"_cp, " Ч-ЛУН "_cp, "Черная Луна"_cp, " Ч-ЛУНА "_cp, "Black Moon"},
    {kProserpina, "Proserpina"_cp, " ПРОЗЕР "_cp, "Прозерпина"_cp, " ПРОЗЕР "_cp, "Proserpina"},
    {kChiron, "Хирон"_cp, " ХИРОН  "_cp, "Хирон"_cp, " ХИРОН  "_cp, "Chiron"},
    {kPartOfFortune, "Pars Fortu"_cp, " ФОРТ.  "_cp, "Точка Счастья"_cp, " ФОРТ.  "_cp, "Part of Fortune"},
    {kPointOfSaturn, "Planets No"_cp, " Т-САТ. "_cp, "Точка Сатурна"_cp, " Т-САТ. "_cp, "Point of Saturn"},
    {kPlanetNode, "Planets No"_cp, " УЗЛ "_cp, "Узлы ПЛАНЕТ      "_cp, " Восх-У "_cp, "Node of a chosen planet"},
}};

// Sign tables from index 1 (Aries); index 0 is unused.
constexpr std::array<std::string_view, 13> kSignAbbreviations = {
    ""sv,
    "Овен"_cp,  // 1
    "Тельц"_cp,  // 2
    "Близн."_cp,  // 3
    "Рак"_cp,  // 4
    "Лев"_cp,  // 5
    "Дева"_cp,  // 6
    "Весы"_cp,  // 7
    "Скорп."_cp,  // 8
    "Стрелец"_cp,  // 9
    "Козер."_cp,  // 10
    "Водол."_cp,  // 11
    "Рыбы"_cp,  // 12
};

// Keep the same numbering in all three sign tables, since one sign number is used to index each of
// them.
constexpr std::array<std::string_view, 13> kSignLocatives = {
    ""sv,
    "Овне"_cp,  // 1
    "Тельце"_cp,  // 2
    "Близнецах"_cp,  // 3
    "Раке"_cp,  // 4
    "Льве"_cp,  // 5
    "Деве"_cp,  // 6
    "Весах"_cp,  // 7
    "Скорпионе"_cp,  // 8
    "Стрельце"_cp,  // 9
    "Козероге"_cp,  // 10
    "Водолее"_cp,  // 11
    "Рыбах"_cp,  // 12
};

constexpr std::array<std::string_view, 13> kSignNominatives = {
    ""sv,
    "Овен"_cp,  // 1
    "Телец"_cp,  // 2
    "Близнецы"_cp,  // 3
    "Рак"_cp,  // 4
    "Лев"_cp,  // 5
    "Дева"_cp,  // 6
    "Весы"_cp,  // 7
    "Скорпион"_cp,  // 8
    "Стрелец"_cp,  // 9
    "Козерог"_cp,  // 10
    "Водолей"_cp,  // 11
    "Рыбы"_cp,  // 12
};

// Full stops are part of the texts and are not uniform ("Jan." but "Mar"), so code that lines up
// columns must not assume one length.
constexpr std::array<std::string_view, 13> kMonthAbbreviations = {
    ""sv, "Jan."sv, "Feb."sv, "Mar"sv, "Apr."sv, "May"sv, "Jun"sv,
    "Jul"sv, "Aug."sv, "Sent"sv, "Oct."sv, "Nov"sv, "Dec."sv,
};

constexpr std::array<std::string_view, 13> kRomanNumerals = {
    ""sv, "I"sv, "II"sv, "III"sv, "IV"sv, "V"sv, "VI"sv, "VII"sv, "VIII"sv, "IX"sv, "X"sv, "XI"sv, "XII"sv,
};

// The presets by ObjectId; set 1 and set 3 are equal, set 5 is all off.
constexpr ObjectMarks MakeSet(ObjectMark planets_0_to_8, ObjectMark pluto, ObjectMark ascendant,
                              ObjectMark descendant, ObjectMark nadir, ObjectMark zenith, ObjectMark nodes,
                              ObjectMark cusps, ObjectMark white_moon, ObjectMark black_moon,
                              ObjectMark proserpina, ObjectMark chiron, ObjectMark fortune,
                              ObjectMark saturn_point, ObjectMark planet_node) {
  // Value-initialised first, so an object that gets no assignment below has mark 0. Pluto is
  // passed apart from objects 0 to 8 because set 4 marks those 1 and Pluto 0.
  ObjectMarks m{};
  for (int i = Index(kSun); i <= Index(kNeptune); ++i) m[ObjectAt(i)] = planets_0_to_8;
  m[kPluto] = pluto;
  m[kAscendant] = ascendant;
  m[kDescendant] = descendant;
  m[kNadir] = nadir;
  m[kZenith] = zenith;
  m[kAscendingNode] = nodes;
  m[kDescendingNode] = nodes;
  // Relies on the eight cusp ids from kCusp2 to kCusp12 being consecutive. Houses 1, 4, 7 and 10
  // have no cusp object, as their cusps are the ascendant, nadir, descendant and zenith set above.
  for (int i = Index(kCusp2); i <= Index(kCusp12); ++i) m[ObjectAt(i)] = cusps;
  m[kWhiteMoon] = white_moon;
  m[kBlackMoon] = black_moon;
  m[kProserpina] = proserpina;
  m[kChiron] = chiron;
  m[kPartOfFortune] = fortune;
  m[kPointOfSaturn] = saturn_point;
  m[kPlanetNode] = planet_node;
  return m;
}

// Row n - 1 is set n, and the columns follow the parameters of MakeSet. Row 4, for example, gives
// objects 0 to 8 mark 1, Pluto and the ascendant 0, the descendant 1, the nadir 9 and the rest 0.
// The arguments are all of one type, so the compiler will not notice two that are swapped.
constexpr std::array<ObjectMarks, kStandardObjectSetCount> kStandardObjectSets = {
    //      0-8 Plu Asc Des Nad Zen Nodes Cusps WMo BMo Pro Chi For TSa Node
    MakeSet(1, 1, 1, 9, 9, 9, 9, 9, 0, 0, 9, 0, 9, 0, 0),
    MakeSet(1, 1, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0),
    MakeSet(1, 1, 1, 9, 9, 9, 9, 9, 0, 0, 9, 0, 9, 0, 0),
    MakeSet(1, 0, 0, 1, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    MakeSet(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
};

// Looks up a text by number, with `first` as the lowest valid index. For the 13-entry tables and
// first 1, the numbers 1 to 12 find a text, while 0, 13 and negative numbers give an empty view.
// The signed test comes before the cast, which would turn -1 into a huge index.
template <std::size_t N>
std::string_view At(const std::array<std::string_view, N>& table, int index, int first) {
  if (index < first || index >= static_cast<int>(N)) return {};
  return table[static_cast<std::size_t>(index)];
}

}  // namespace

// Lookups use the id as the array index without comparing it to the record, so a record out of
// place would silently give one object the names of another. This stops the build instead. A
// forgotten record is caught too: the array would end in a zeroed record whose id does not match
// its place.
static_assert([] {
  for (int k = 0; k < kObjectCount; ++k)
    if (Index(kObjectRecords[static_cast<std::size_t>(k)].id) != k) return false;
  return true;
}(), "the object records stand in ObjectId order");

// The index is not checked, so the object must be a valid ObjectId. The reference points into the
// constant table and stays good for the whole run.
const ObjectRecord& ObjectRecordOf(ObjectId object) { return kObjectRecords[static_cast<std::size_t>(object)]; }
std::span<const ObjectRecord, kObjectCount> ObjectRecords() { return kObjectRecords; }

std::string_view ObjectShortName(ObjectId object) { return ObjectRecordOf(object).short_name; }
std::string_view ObjectCode(ObjectId object) { return ObjectRecordOf(object).code; }
std::string_view ObjectLabel(ObjectId object) { return ObjectRecordOf(object).label; }
std::string_view ObjectFullName(ObjectId object) { return ObjectRecordOf(object).full_name; }

std::string_view ObjectFullName(ObjectId object, const ObjectNames& names) {
  // This view points into the string held by `names`: it is good only until that name is set again
  // or `names` goes away. The views for other objects point into constant data.
  if (object == kPlanetNode) return names.planet_node_full_name;
  return ObjectFullName(object);
}

// Uses the label, not the full name, so the label's padding blanks become part of the result. It
// does not check that the planet is one whose node can be chosen; CanBeNodePlanet tells that.
std::string PlanetNodeFullName(ObjectId planet) {
  return std::string(kPlanetNodePrefix) + std::string(ObjectLabel(planet));
}

void SetPlanetNodeName(ObjectNames& names, std::string_view full_name) {
  names.planet_node_full_name = CutTo(full_name, kShortStringMax);
}

// ObjectMark accepts plain numbers, as the rows of MakeSet show, so a value outside the four cases
// can arrive and gets an empty text.
std::string_view ObjectMarkLabel(ObjectMark mark) {
  switch (mark) {
    case kMarkOff: return "-нет "_cp;
    case kMarkCounted: return "-учит."_cp;
    case kMarkNotAspected: return "-не асп. "_cp;
    case kMarkConjunctionsOnly: return "-соед."_cp;
    default: return {};
  }
}

std::string_view SignAbbreviation(int sign) { return At(kSignAbbreviations, sign, 1); }
std::string_view SignLocative(int sign) { return At(kSignLocatives, sign, 1); }
std::string_view SignNominative(int sign) { return At(kSignNominatives, sign, 1); }
std::string_view MonthAbbreviation(int month) { return At(kMonthAbbreviations, month, 1); }
std::string_view RomanNumeral(int month) { return At(kRomanNumerals, month, 1); }

ObjectMarks StandardObjectSet(int number) {
  // Out-of-range numbers become the last set, so 0 and 6 both give set 5, with every mark 0, and
  // the index below stays within 0 to 4.
  if (number < 1 || number > kStandardObjectSetCount) number = kStandardObjectSetCount;
  return kStandardObjectSets[static_cast<std::size_t>(number - 1)];
}

}  // namespace radix
