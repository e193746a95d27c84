// The atlas: the GeoNames places of 1000 people or more (data/atlas.dat,
// made by tools/atlas/make_atlas.js, which describes the format), with their
// coordinates, country, region, population and time zone, and a search by
// the beginning of a name.
//
// The file is read in place: mapped into memory, its checksum checked, and
// its tables used as they lie, so that opening it costs about the reading of
// its pages and no parsing. An entry whose numbers point outside their table
// (a damaged file whose checksum still agrees) reads as empty, never out of
// bounds.
//
// Names are CP866: GeoNames' ASCII name of every place, its Russian name
// where GeoNames has one, and its other names in ASCII or Russian letters
// (old names, names in other languages). A search folds case and takes ё
// for е in both the query and the names, and ranks the places found by
// population, largest first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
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
  std::uint32_t zone = kNoAtlasIndex;          // a zone number
  std::uint32_t region = kNoAtlasIndex;        // a region number
  std::uint32_t latin_name = kNoAtlasIndex;    // the name in Latin letters (every place has one)
  std::uint32_t russian_name = kNoAtlasIndex;  // its Russian name, or kNoAtlasIndex
};

// The tables of an atlas file, read where they lie.
class Atlas {
 public:
  Atlas() = default;

  std::uint32_t PlaceCount() const { return place_count_; }
  std::uint32_t NameCount() const { return name_count_; }
  std::uint32_t ZoneCount() const { return zone_count_; }
  std::uint32_t RegionCount() const { return region_count_; }

  // Places are numbered by population, largest first.
  AtlasPlace Place(std::uint32_t place) const;
  // "Europe/Moscow"; empty for a number outside the table.
  std::string_view ZoneName(std::uint32_t zone) const;
  // A name's CP866 text, and the place it names (kNoAtlasIndex when none).
  std::string_view NameText(std::uint32_t name) const;
  std::uint32_t NamePlace(std::uint32_t name) const;
  // A region's country code ("RU"), its name and its country's name
  // (CP866; empty when the data name none).
  std::string_view RegionCountry(std::uint32_t region) const;
  std::string_view RegionName(std::uint32_t region) const;
  std::string_view CountryName(std::uint32_t region) const;

  const std::filesystem::path& path() const { return path_; }

 private:
  friend struct AtlasReader;
  std::string_view Text(std::uint32_t offset, std::uint32_t length) const;
  std::uint32_t Word(std::size_t at) const;

  std::shared_ptr<const void> keep_;  // the mapping, or the bytes owned
  const unsigned char* bytes_ = nullptr;
  std::size_t size_ = 0;
  std::filesystem::path path_;
  std::uint32_t zone_count_ = 0, region_count_ = 0, place_count_ = 0, name_count_ = 0, text_size_ = 0;
  std::uint32_t zones_at_ = 0, regions_at_ = 0, places_at_ = 0, names_at_ = 0, text_at_ = 0;
};

// The name's CP866 text (Atlas::NameText).
std::string_view AtlasNameText(const Atlas& atlas, std::uint32_t name);
// The place's name in Russian letters when it has one, else in Latin ones.
std::string_view AtlasPlaceName(const Atlas& atlas, std::uint32_t place);
// The place's region's name, empty when none is known.
std::string_view AtlasRegionName(const Atlas& atlas, std::uint32_t region);

// The byte with case folded and ё taken for е (CP866 and ASCII letters).
unsigned char FoldAtlasLetter(unsigned char c);

struct AtlasMatch {
  std::uint32_t place = 0;
  std::uint32_t name = 0;  // the name that matched the query
  bool near = false;       // found by a name one letter off, nothing matching exactly
};

// The places with a name that begins with `query` (CP866), at most `limit`,
// largest population first, each once (with the name it is shown by when
// that one matched, else its first name that did). A query in Russian
// letters also finds the Latin names it spells whole in the usual
// transliteration (Фрунзе: Frunze, Bishkek's old name). When nothing
// matches so, a query of three letters or more finds the names that begin
// with it spelt one letter off (a letter changed, left out, added or two
// swapped, after the first letter), each marked `near`. An empty query
// gives the largest places.
std::vector<AtlasMatch> SearchAtlas(const Atlas& atlas, std::string_view query, std::size_t limit);

// The atlas from the bytes of an atlas file (copied), or the reason (CP866)
// it is not one.
struct AtlasParse {
  std::optional<Atlas> atlas;
  std::string problem;
};
AtlasParse ParseAtlas(std::string_view bytes);

// The checksum an atlas file's header holds, of the bytes after it.
std::uint64_t AtlasChecksum(std::span<const unsigned char> bytes);

// The atlas file found in the directories (base/data_files.h) and mapped,
// or the message (CP866, as for the tables) why there is none: it names the
// file.
struct AtlasLoad {
  std::optional<Atlas> atlas;
  std::string problem;
};
AtlasLoad LoadAtlas(std::span<const std::filesystem::path> directories);
AtlasLoad LoadAtlasFile(const std::filesystem::path& path);

}  // namespace radix
