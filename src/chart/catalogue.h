// The object catalogue and the other fixed name tables of the charts.
//
// Objects have one record each, by ObjectId; signs are numbered 1 (Aries) to
// 12 (Pisces), months 1 to 12. The texts are CP866 bytes and are used
// exactly as they stand, inner and trailing blanks included. A sign or month
// lookup outside its table gives an empty text.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "base/cp866.h"
#include "chart/chart_slot.h"

namespace radix {

// What the program calls an object, one record per object.
struct ObjectRecord {
  ObjectId id;
  std::string_view short_name;  // Latin (up to 10 characters), for table headings
  std::string_view code;        // three-letter code (up to 8 characters), for the state matrix
  std::string_view full_name;   // for the object windows (object 30: until a planet is chosen)
  std::string_view label;       // upper case (up to 8 characters); the node object's name is built from it
  std::string_view name;        // English, whole and unique (ASCII): what radix-tool's outputs call it
};

const ObjectRecord& ObjectRecordOf(ObjectId object);
// Every record, in ObjectId order.
std::span<const ObjectRecord, kObjectCount> ObjectRecords();

std::string_view ObjectShortName(ObjectId object);
std::string_view ObjectCode(ObjectId object);
std::string_view ObjectLabel(ObjectId object);

// The full name of object 30 once `planet` (Mercury..Pluto) is chosen for
// its node: "Восх У " and the planet's label ("Восх У  МАРС   ").
inline constexpr std::string_view kPlanetNodePrefix = "Восх У "_cp;
std::string PlanetNodeFullName(ObjectId planet);

// The full name of object 30 until a planet is chosen for its node.
inline constexpr std::string_view kDefaultPlanetNodeName = "Узлы ПЛАНЕТ      "_cp;

// The one replaceable entry of the catalogue: the full name of object 30,
// which names the planet whose node it stands for once the user chooses one.
// Program state owns one of these next to the settings.
struct ObjectNames {
  std::string planet_node_full_name = std::string(kDefaultPlanetNodeName);
};

// Full name (up to 255 characters), for the object windows. Object 30 takes
// its name from names; the other objects have fixed names.
std::string_view ObjectFullName(ObjectId object, const ObjectNames& names);
// The fixed full name of an object (object 30 as the catalogue starts).
std::string_view ObjectFullName(ObjectId object);
// Sets the full name of object 30, cut to a short string.
void SetPlanetNodeName(ObjectNames& names, std::string_view full_name);

// Label of an ObjectMark in the objects window: "-нет ", "-учит.",
// "-не асп. ", "-соед."; empty for other values.
std::string_view ObjectMarkLabel(ObjectMark mark);

// Sign names (up to 9 characters), sign 1..12.
std::string_view SignAbbreviation(int sign);  // "Овен", "Тельц", "Близн." ... for tables
std::string_view SignLocative(int sign);      // "Овне", "Тельце" ... after "в"
std::string_view SignNominative(int sign);    // "Овен", "Телец" ...

// Month abbreviation (up to 6 characters: "Jan.", "Feb.", "Mar" ...) and
// Roman numeral (up to 4: "I" ... "XII"), month 1..12.
std::string_view MonthAbbreviation(int month);
std::string_view RomanNumeral(int month);

// The five preset mark sets, "Стандартный набор - 1" to "- 5"; 1 and 3 are
// equal, 5 switches everything off. A number outside 1..5 gives set 5.
inline constexpr int kStandardObjectSetCount = 5;
ObjectMarks StandardObjectSet(int number);

}  // namespace radix
