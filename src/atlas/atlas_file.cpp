// Reading the atlas file; the format is described in tools/atlas/make_atlas.js.
#include <cstring>
#include <new>

#include "atlas/atlas.h"
#include "base/cp866.h"
#include "base/data_files.h"
#include "base/file_error.h"
#include "base/file_read.h"
#include "base/text.h"

namespace radix {

namespace {

constexpr std::string_view kMagic = "RADIX-ATLAS\n";
constexpr std::uint64_t kVersion = 1;
constexpr std::uintmax_t kAtlasBytesMax = 64u << 20;
// Coordinates are stored as whole ten-thousandths, so 55.7558 degrees is 557558 in the file.
constexpr std::int64_t kMaxLatitude = 900000;    // 1/10000 degree
constexpr std::int64_t kMaxLongitude = 1800000;

// The bytes of the file in order; a read past the end or a value out of
// bounds marks it failed, and every read after that gives 0.
struct ByteReader {
  std::string_view bytes;
  std::size_t pos = 0;
  bool failed = false;

  // Seven bits per byte, lowest group first; a set high bit means another byte follows. The bytes
  // AC 02 give 44 + (2 << 7) = 300. Nine bytes are the limit, so a value stays below 2^63 and fits
  // a signed 64-bit number; running out of bytes or a ninth byte that still continues fails the
  // reader.
  std::uint64_t Varint() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 63; shift += 7) {
      if (pos >= bytes.size()) break;
      const auto byte = static_cast<unsigned char>(bytes[pos++]);
      value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    failed = true;
    return 0;
  }
  // Signed values alternate around zero so that small ones stay short: 0, 1, 2, 3 decode to 0, -1,
  // 1, -2.
  std::int64_t Zigzag() {
    const std::uint64_t value = Varint();
    return (value & 1) != 0 ? -static_cast<std::int64_t>(value >> 1) - 1 : static_cast<std::int64_t>(value >> 1);
  }
  // A value below `bound`.
  std::uint32_t Below(std::uint64_t bound) {
    // A bound of 0 fails for every value, so a place cannot refer to a zone or region when that
    // list is empty. Bounds must not exceed 2^32, or the narrowing below would lose bits.
    const std::uint64_t value = Varint();
    if (value >= bound) failed = true;
    return failed ? 0 : static_cast<std::uint32_t>(value);
  }
  // A count of items that take at least one byte each: never more than the
  // bytes left, so that a damaged count allocates nothing large.
  std::size_t Count() { return Below(bytes.size() - pos + 1); }
  std::string_view Bytes(std::size_t n) {
    // Comparing n with the bytes left, rather than pos + n with the size, cannot overflow. The
    // view returned points into the input, so callers copy what they keep.
    if (failed || n > bytes.size() - pos) {
      failed = true;
      return {};
    }
    const std::string_view taken = bytes.substr(pos, n);
    pos += n;
    return taken;
  }
};

std::string Damaged(std::string_view what) { return std::string("испорчен атлас: "_cp) + std::string(what); }

bool ReadZones(ByteReader& in, Atlas& atlas) {
  atlas.zones.resize(in.Count());
  for (std::string& zone : atlas.zones) zone = std::string(in.Bytes(in.Below(256)));
  return !in.failed;
}

// A centre refers to a place, and the places come later in the file, so the raw numbers go to
// `centres` for ParseAtlas to check and resolve.
bool ReadRegions(ByteReader& in, Atlas& atlas, std::vector<std::uint64_t>& centres) {
  atlas.regions.resize(in.Count());
  centres.resize(atlas.regions.size());
  for (std::size_t i = 0; i < atlas.regions.size() && !in.failed; ++i) {
    atlas.regions[i].country = std::string(in.Bytes(2));
    centres[i] = in.Varint();
  }
  return !in.failed;
}

// Zones and regions must be read before this, since their counts bound the indexes checked here.
// The name indexes keep kNoAtlasIndex until ReadNames fills them.
bool ReadPlaces(ByteReader& in, Atlas& atlas) {
  atlas.places.resize(in.Count());
  for (AtlasPlace& place : atlas.places) {
    const std::int64_t latitude = in.Zigzag();
    const std::int64_t longitude = in.Zigzag();
    if (latitude < -kMaxLatitude || latitude > kMaxLatitude || longitude < -kMaxLongitude || longitude > kMaxLongitude)
      in.failed = true;
    place.latitude = static_cast<double>(latitude) / 10000.0;
    place.longitude = static_cast<double>(longitude) / 10000.0;
    place.population = in.Below(std::uint64_t{1} << 32);
    place.zone = in.Below(atlas.zones.size());
    place.region = in.Below(atlas.regions.size());
    if (in.failed) return false;
  }
  return true;
}

// Each name is stored as the number of leading bytes it shares with the name before it, plus the
// rest. After "MOSCOW", "MOSELLE" is shared 3 and rest "ELLE". The lowest bit of the head flags a
// name to show for its place, so the head is 6, or 7 when flagged.
bool ReadNames(ByteReader& in, Atlas& atlas) {
  atlas.names.resize(in.Count());
  std::size_t previous_offset = 0;
  std::size_t previous_length = 0;
  for (std::uint32_t i = 0; i < atlas.names.size(); ++i) {
    const std::uint64_t head = in.Varint();
    const std::uint64_t shared = head >> 1;
    const std::string_view rest = in.Bytes(in.Below(256));
    const std::uint32_t place = in.Below(atlas.places.size());
    // The first name has no predecessor, so its shared count must be 0. Testing shared against the
    // previous length first keeps the sums small, and refusing empty names guarantees the first
    // byte read below.
    if (in.failed || shared > previous_length || shared + rest.size() > 255 || shared + rest.size() == 0) return false;
    AtlasName& name = atlas.names[i];
    name.offset = static_cast<std::uint32_t>(atlas.name_bytes.size());
    name.length = static_cast<std::uint32_t>(shared + rest.size());
    name.place = place;
    // The shared part is copied from within name_bytes itself, by offset, because growing the
    // string may move its buffer.
    atlas.name_bytes.append(atlas.name_bytes, previous_offset, shared);
    atlas.name_bytes.append(rest);
    previous_offset = name.offset;
    previous_length = name.length;
    if ((head & 1) != 0) {
      // ASCII letters lie below 0x80 and CP866 Russian ones above, so the first byte decides which
      // slot the name fills. A later flagged name of the same kind replaces the earlier one.
      const bool russian = static_cast<unsigned char>(atlas.name_bytes[name.offset]) >= 0x80;
      (russian ? atlas.places[place].russian_name : atlas.places[place].latin_name) = i;
    }
  }
  return true;
}

}  // namespace

// The sections have no directory, so they must be read in file order: zones, regions, places,
// names. Each step relies on the counts of those before it, and the first failure ends the parse
// with a message naming the section.
AtlasParse ParseAtlas(std::string_view bytes) {
  AtlasParse result;
  if (bytes.substr(0, kMagic.size()) != kMagic) {
    result.problem = std::string("это не файл атласа"_cp);
    return result;
  }
  ByteReader in{bytes, kMagic.size()};
  if (in.Varint() != kVersion) {
    result.problem = std::string("атлас другой версии"_cp);
    return result;
  }
  Atlas atlas;
  std::vector<std::uint64_t> centres;
  if (!ReadZones(in, atlas)) return {std::nullopt, Damaged("пояса"_cp)};
  if (!ReadRegions(in, atlas, centres)) return {std::nullopt, Damaged("области"_cp)};
  if (!ReadPlaces(in, atlas)) return {std::nullopt, Damaged("места"_cp)};
  // Only a starting size: expanding the shared beginnings can take more than the file does, or
  // less, and the surplus is offered back at the end.
  atlas.name_bytes.reserve(bytes.size());
  if (!ReadNames(in, atlas)) return {std::nullopt, Damaged("названия"_cp)};
  if (in.pos != bytes.size()) return {std::nullopt, Damaged("лишние байты в конце"_cp)};
  for (std::size_t i = 0; i < centres.size(); ++i) {
    // The stored number is the place index plus one, with 0 for no centre, so a value equal to the
    // number of places is still valid: 1 means place 0.
    if (centres[i] > atlas.places.size()) return {std::nullopt, Damaged("области"_cp)};
    atlas.regions[i].centre = centres[i] == 0 ? kNoAtlasIndex : static_cast<std::uint32_t>(centres[i] - 1);
  }
  // AtlasPlaceName falls back on the Latin name, so a place without one is refused even if it has
  // a Russian name.
  for (const AtlasPlace& place : atlas.places)
    if (place.latin_name == kNoAtlasIndex) return {std::nullopt, Damaged("место без названия"_cp)};
  atlas.name_bytes.shrink_to_fit();
  result.atlas = std::move(atlas);
  return result;
}

AtlasLoad LoadAtlasFile(const std::filesystem::path& path) {
  const std::string where = "\r\n(" + Cp866FromUtf8(path.string()) + ")";
  const std::string bad = std::string("Испорчен файл атласа "_cp) + std::string(kAtlasFileName) + ": ";
  try {
    const FileRead file = ReadWholeFile(path, kAtlasBytesMax);
    if (file.fault != FileReadFault::kNone) {
      // The system's reason is used only when there is an error number; otherwise a general
      // "cannot be read" stands in.
      std::string reason = file.fault == FileReadFault::kTooLarge  ? std::string("слишком длинный"_cp)
                           : file.fault == FileReadFault::kNotRegular ? std::string("это не обычный файл"_cp)
                           : file.error_number != 0 ? Cp866FromUtf8(SystemReasonText(file.error_number))
                                                    : std::string("не читается"_cp);
      return {std::nullopt, bad + reason + where};
    }
    AtlasParse parsed = ParseAtlas(file.bytes);
    if (!parsed.atlas) return {std::nullopt, bad + parsed.problem + where};
    // ParseAtlas sees only bytes, so the path is filled in here.
    parsed.atlas->path = path;
    return {std::move(parsed.atlas), {}};
  } catch (const std::bad_alloc&) {
    return {std::nullopt, bad + std::string("не хватает памяти, чтобы его прочесть"_cp) + where};
  }
}

// Only the one file FindDataFile returns is tried: if it is damaged, its problem is reported and
// no other directory is searched. When there is none, the message lists the directories, separated
// by commas.
AtlasLoad LoadAtlas(std::span<const std::filesystem::path> directories) {
  const std::optional<std::filesystem::path> path = FindDataFile(directories, kAtlasFileName);
  if (path) return LoadAtlasFile(*path);
  std::string searched;
  for (const std::filesystem::path& dir : directories) searched += (searched.empty() ? "" : ", ") + Cp866FromUtf8(dir.string());
  return {std::nullopt, std::string("Не могу найти файл "_cp) + std::string(kAtlasFileName) + "\r\n(" +
                            std::string("нет в: "_cp) + searched + ")"};
}

}  // namespace radix
