// The atlas: the GeoNames places of 1000 people or more (data/atlas.dat,
// made by tools/atlas/make_atlas.js, which describes the format), with their
// coordinates, country, region, population and time zone, and a search by
// the beginning of a name.
//
// Names are CP866: GeoNames' ASCII name of every place and, for the places
// that have them, its names in Russian letters. A search folds case and
// takes ё for е in both the query and the names, and ranks the places found
// by population, largest first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace radix {

inline constexpr std::string_view kAtlasFileName = "atlas.dat";
inline constexpr std::uint32_t kNoAtlasIndex = 0xFFFFFFFFu;

struct AtlasPlace {
  double latitude = 0.0;   // degrees, north positive
  double longitude = 0.0;  // degrees, east positive
  std::uint32_t population = 0;
  std::uint32_t zone = 0;    // index into Atlas::zones
  std::uint32_t region = 0;  // index into Atlas::regions
  std::uint32_t latin_name = kNoAtlasIndex;    // the name to show in Latin letters (every place has one)
  std::uint32_t russian_name = kNoAtlasIndex;  // the one in Russian letters, or kNoAtlasIndex
};

// A country's first-level division, named by its administrative centre.
struct AtlasRegion {
  std::string country;                   // ISO 3166 code, "RU"
  std::uint32_t centre = kNoAtlasIndex;  // a place, or kNoAtlasIndex when GeoNames names none
};

struct AtlasName {
  std::uint32_t offset = 0;  // into Atlas::name_bytes
  std::uint32_t length = 0;
  std::uint32_t place = 0;
};

struct Atlas {
  std::filesystem::path path;
  std::vector<std::string> zones;
  std::vector<AtlasRegion> regions;
  std::vector<AtlasPlace> places;  // largest population first
  std::vector<AtlasName> names;    // sorted by their folded letters
  std::string name_bytes;
};

// The name's CP866 text.
std::string_view AtlasNameText(const Atlas& atlas, std::uint32_t name);
// The place's name in Russian letters when it has one, else in Latin ones.
std::string_view AtlasPlaceName(const Atlas& atlas, std::uint32_t place);
// The region's centre's name, empty when none is known.
std::string_view AtlasRegionName(const Atlas& atlas, std::uint32_t region);

// The byte with case folded and ё taken for е (CP866 and ASCII letters).
unsigned char FoldAtlasLetter(unsigned char c);

struct AtlasMatch {
  std::uint32_t place = 0;
  std::uint32_t name = 0;  // the name that begins with the query
};

// The places with a name that begins with `query` (CP866), at most `limit`,
// largest population first, each once (with its first name that matched).
// An empty query gives the largest places.
std::vector<AtlasMatch> SearchAtlas(const Atlas& atlas, std::string_view query, std::size_t limit);

// The atlas from the bytes of an atlas file, or the reason (CP866) it is
// not one.
struct AtlasParse {
  std::optional<Atlas> atlas;
  std::string problem;
};
AtlasParse ParseAtlas(std::string_view bytes);

// The atlas file found in the directories (base/data_files.h) and read, or
// the message (CP866, as for the tables) why there is none.
struct AtlasLoad {
  std::optional<Atlas> atlas;
  std::string problem;
};
AtlasLoad LoadAtlas(std::span<const std::filesystem::path> directories);
AtlasLoad LoadAtlasFile(const std::filesystem::path& path);

}  // namespace radix
