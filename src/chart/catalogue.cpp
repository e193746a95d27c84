#include "chart/catalogue.h"

#include "base/text.h"

namespace radix {

namespace {

using namespace std::string_view_literals;

constexpr std::array<std::string_view, kObjectCount> kShortNames = {
    "Sun"_cp,  // 0 Sun
    "Moon"_cp,  // 1 Moon
    "Merc"_cp,  // 2 Mercury
    "Venus"_cp,  // 3 Venus
    "Mars"_cp,  // 4 Mars
    "Jupiter"_cp,  // 5 Jupiter
    "Saturn"_cp,  // 6 Saturn
    "Uranus"_cp,  // 7 Uranus
    "Neptune"_cp,  // 8 Neptune
    "Pluton"_cp,  // 9 Pluto
    "Asc"_cp,  // 10 Ascendant
    "Des"_cp,  // 11 Descendant
    "Nadir"_cp,  // 12 Nadir (cusp IV)
    "Zenit"_cp,  // 13 Zenith (cusp X)
    "Acc.Node"_cp,  // 14 Ascending lunar node
    "Des.Node"_cp,  // 15 Descending lunar node
    "2 H"_cp,  // 16 Cusp of house 2
    "3 H"_cp,  // 17 Cusp of house 3
    "5 H"_cp,  // 18 Cusp of house 5
    "6 H"_cp,  // 19 Cusp of house 6
    "8 H"_cp,  // 20 Cusp of house 8
    "9 H"_cp,  // 21 Cusp of house 9
    "11 H"_cp,  // 22 Cusp of house 11
    "12 H"_cp,  // 23 Cusp of house 12
    "Белая Луна"_cp,  // 24 White Moon
    "Черная Лун"_cp,  // 25 Black Moon
    "Proserpina"_cp,  // 26 Proserpina
    "Хирон"_cp,  // 27 Chiron
    "Pars Fortu"_cp,  // 28 Part of Fortune
    "Planets No"_cp,  // 29 Point of Saturn
    "Planets No"_cp,  // 30 Node of a chosen planet
};

constexpr std::array<std::string_view, kObjectCount> kCodes = {
    "СОЛ"_cp,  // 0 Sun
    "ЛУН"_cp,  // 1 Moon
    "МЕР"_cp,  // 2 Mercury
    "ВЕН"_cp,  // 3 Venus
    "МАР"_cp,  // 4 Mars
    "ЮП"_cp,  // 5 Jupiter
    "САТ"_cp,  // 6 Saturn
    "УР"_cp,  // 7 Uranus
    "НЕП"_cp,  // 8 Neptune
    "ПЛ"_cp,  // 9 Pluto
    "ASC"_cp,  // 10 Ascendant
    "DES"_cp,  // 11 Descendant
    "IC"_cp,  // 12 Nadir (cusp IV)
    "MC "_cp,  // 13 Zenith (cusp X)
    "УЗЛ "_cp,  // 14 Ascending lunar node
    "НИСХ-У "_cp,  // 15 Descending lunar node
    "2Д"_cp,  // 16 Cusp of house 2
    " 3Д "_cp,  // 17 Cusp of house 3
    " 5Д  "_cp,  // 18 Cusp of house 5
    " 6Д  "_cp,  // 19 Cusp of house 6
    " 8Д  "_cp,  // 20 Cusp of house 8
    " 9Д  "_cp,  // 21 Cusp of house 9
    " 11Д "_cp,  // 22 Cusp of house 11
    " 12Д "_cp,  // 23 Cusp of house 12
    " Б-ЛУН "_cp,  // 24 White Moon
    " Ч-ЛУН "_cp,  // 25 Black Moon
    " ПРОЗЕР "_cp,  // 26 Proserpina
    " ХИРОН  "_cp,  // 27 Chiron
    " ФОРТ.  "_cp,  // 28 Part of Fortune
    " Т-САТ. "_cp,  // 29 Point of Saturn
    " УЗЛ "_cp,  // 30 Node of a chosen planet
};

constexpr std::array<std::string_view, kObjectCount> kFullNames = {
    "Солнце"_cp,  // 0 Sun
    "Луна"_cp,  // 1 Moon
    "Меркурий"_cp,  // 2 Mercury
    "Венера"_cp,  // 3 Venus
    "Марс"_cp,  // 4 Mars
    "Юпитер"_cp,  // 5 Jupiter
    "Сатурн"_cp,  // 6 Saturn
    "Уран"_cp,  // 7 Uranus
    "Нептун"_cp,  // 8 Neptune
    "Плутон"_cp,  // 9 Pluto
    "Асцeндент"_cp,  // 10 Ascendant
    "Десцендент"_cp,  // 11 Descendant
    "Надир"_cp,  // 12 Nadir (cusp IV)
    "Зенит"_cp,  // 13 Zenith (cusp X)
    "Восх.Лун.узел"_cp,  // 14 Ascending lunar node
    "Нисх.Лун.узел"_cp,  // 15 Descending lunar node
    "2-й Дом"_cp,  // 16 Cusp of house 2
    "3-й Дом"_cp,  // 17 Cusp of house 3
    "5-й Дом"_cp,  // 18 Cusp of house 5
    "6-й Дом"_cp,  // 19 Cusp of house 6
    "8-й Дом"_cp,  // 20 Cusp of house 8
    "9-й Дом"_cp,  // 21 Cusp of house 9
    "11-й Дом"_cp,  // 22 Cusp of house 11
    "12-й Дом"_cp,  // 23 Cusp of house 12
    "Белая Луна"_cp,  // 24 White Moon
    "Черная Луна"_cp,  // 25 Black Moon
    "Прозерпина"_cp,  // 26 Proserpina
    "Хирон"_cp,  // 27 Chiron
    "Точка Счастья"_cp,  // 28 Part of Fortune
    "Точка Сатурна"_cp,  // 29 Point of Saturn
    "Узлы ПЛАНЕТ      "_cp,  // 30 Node of a chosen planet
};

constexpr std::array<std::string_view, kObjectCount> kLabels = {
    " СОЛНЦЕ "_cp,  // 0 Sun
    " ЛУНА   "_cp,  // 1 Moon
    " МЕРК.  "_cp,  // 2 Mercury
    " ВЕНЕРА "_cp,  // 3 Venus
    " МАРС   "_cp,  // 4 Mars
    " ЮПИТЕР "_cp,  // 5 Jupiter
    " САТУРН "_cp,  // 6 Saturn
    " УРАН   "_cp,  // 7 Uranus
    " НЕПТУН "_cp,  // 8 Neptune
    " ПЛУТОН "_cp,  // 9 Pluto
    " АСЦ.   "_cp,  // 10 Ascendant
    " ДСЦ.   "_cp,  // 11 Descendant
    " НАДИР  "_cp,  // 12 Nadir (cusp IV)
    " ЗЕНИТ  "_cp,  // 13 Zenith (cusp X)
    " ВОСХ-У "_cp,  // 14 Ascending lunar node
    " НИСХ-У "_cp,  // 15 Descending lunar node
    " 2-ДОМ  "_cp,  // 16 Cusp of house 2
    " 3-ДОМ  "_cp,  // 17 Cusp of house 3
    " 5-ДОМ  "_cp,  // 18 Cusp of house 5
    " 6-ДОМ  "_cp,  // 19 Cusp of house 6
    " 8-ДОМ  "_cp,  // 20 Cusp of house 8
    " 9-ДОМ  "_cp,  // 21 Cusp of house 9
    " 11-ДОМ "_cp,  // 22 Cusp of house 11
    " 12-ДОМ "_cp,  // 23 Cusp of house 12
    " Б-ЛУНА "_cp,  // 24 White Moon
    " Ч-ЛУНА "_cp,  // 25 Black Moon
    " ПРОЗЕР "_cp,  // 26 Proserpina
    " ХИРОН  "_cp,  // 27 Chiron
    " ФОРТ.  "_cp,  // 28 Part of Fortune
    " Т-САТ. "_cp,  // 29 Point of Saturn
    " Восх-У "_cp,  // 30 Node of a chosen planet
};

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
  ObjectMarks m{};
  for (int i = kSun; i <= kNeptune; ++i) m[i] = planets_0_to_8;
  m[kPluto] = pluto;
  m[kAscendant] = ascendant;
  m[kDescendant] = descendant;
  m[kNadir] = nadir;
  m[kZenith] = zenith;
  m[kAscendingNode] = nodes;
  m[kDescendingNode] = nodes;
  for (int i = kCusp2; i <= kCusp12; ++i) m[i] = cusps;
  m[kWhiteMoon] = white_moon;
  m[kBlackMoon] = black_moon;
  m[kProserpina] = proserpina;
  m[kChiron] = chiron;
  m[kPartOfFortune] = fortune;
  m[kPointOfSaturn] = saturn_point;
  m[kPlanetNode] = planet_node;
  return m;
}

constexpr std::array<ObjectMarks, kStandardObjectSetCount> kStandardObjectSets = {
    //      0-8 Plu Asc Des Nad Zen Nodes Cusps WMo BMo Pro Chi For TSa Node
    MakeSet(1, 1, 1, 9, 9, 9, 9, 9, 0, 0, 9, 0, 9, 0, 0),
    MakeSet(1, 1, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0),
    MakeSet(1, 1, 1, 9, 9, 9, 9, 9, 0, 0, 9, 0, 9, 0, 0),
    MakeSet(1, 0, 0, 1, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    MakeSet(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
};

template <std::size_t N>
std::string_view At(const std::array<std::string_view, N>& table, int index, int first) {
  if (index < first || index >= static_cast<int>(N)) return {};
  return table[static_cast<std::size_t>(index)];
}

}  // namespace

std::string_view ObjectShortName(int object) { return At(kShortNames, object, 0); }
std::string_view ObjectCode(int object) { return At(kCodes, object, 0); }
std::string_view ObjectLabel(int object) { return At(kLabels, object, 0); }
std::string_view ObjectFullName(int object) { return At(kFullNames, object, 0); }

std::string_view ObjectFullName(int object, const ObjectNames& names) {
  if (object == kPlanetNode) return names.planet_node_full_name;
  return ObjectFullName(object);
}

void SetPlanetNodeName(ObjectNames& names, std::string_view full_name) {
  names.planet_node_full_name = CutTo(full_name, kShortStringMax);
}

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
  if (number < 1 || number > kStandardObjectSetCount) number = kStandardObjectSetCount;
  return kStandardObjectSets[static_cast<std::size_t>(number - 1)];
}

}  // namespace radix
