// Reading the atlas file in place; the format is described in
// tools/atlas/make_atlas.js.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "atlas/atlas.h"
#include "base/cp866.h"
#include "base/data_files.h"
#include "base/file_error.h"
#include "base/text.h"

namespace radix {

namespace {

constexpr std::string_view kMagic = "RADIX-ATLAS\n";
constexpr std::uint32_t kVersion = 2;
constexpr std::size_t kHeaderBytes = 72;
constexpr std::size_t kChecksumAt = 16;
// The sum covers everything from this byte on: length, counts, offsets and tables. Magic, version
// and the checksum field itself lie before it, so storing the sum does not change what it covers.
constexpr std::size_t kCheckedFrom = 24;
// 256 MiB, well inside what the header's 32-bit length and offsets can express.
constexpr std::uintmax_t kAtlasBytesMax = 256u << 20;
constexpr std::size_t kZoneBytes = 8, kRegionBytes = 20, kPlaceBytes = 24, kNameBytes = 8;

std::uint32_t Little32(const unsigned char* p) {
  // Built byte by byte, so neither the host's byte order nor the alignment of p matters. The casts
  // come first because a top byte of 0x80 or more shifted by 24 would not fit an int.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t Little64(const unsigned char* p) {
  return static_cast<std::uint64_t>(Little32(p)) | static_cast<std::uint64_t>(Little32(p + 4)) << 32;
}

// Needs r from 1 to 63: with 0 the right shift would be by the full 64 bits, which is undefined.
constexpr std::uint64_t Rotl(std::uint64_t x, int r) { return x << r | x >> (64 - r); }
constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;

std::string Damaged(std::string_view what) { return std::string("испорчен атлас: "_cp) + std::string(what); }

}  // namespace

// What the file's header says, checked against the file's length.
struct AtlasReader {
  // Returns an empty string on success, else the reason in CP866. The checks build on each other:
  // the size is tested before any field is read, and the checksum before any count or offset is
  // believed. A failure at the tables leaves the atlas half filled, so callers must drop it.
  static std::string Read(Atlas& atlas, const unsigned char* bytes, std::size_t size) {
    if (size < kMagic.size() || std::memcmp(bytes, kMagic.data(), kMagic.size()) != 0)
      return std::string("это не файл атласа"_cp);
    if (size < kHeaderBytes) return Damaged("файл обрезан"_cp);
    if (Little32(bytes + 12) != kVersion) return std::string("атлас другой версии"_cp);
    if (Little32(bytes + 24) != size) return Damaged("длина файла не та, что в заголовке"_cp);
    if (Little64(bytes + kChecksumAt) != AtlasChecksum({bytes, size})) return Damaged("контрольная сумма не сходится"_cp);
    atlas.bytes_ = bytes;
    atlas.size_ = size;
    // The order is the file's own: ten 32-bit words from byte 28 to 67, five sizes and then five
    // offsets. Reordering this list would silently swap fields.
    std::uint32_t* counts[] = {&atlas.zone_count_, &atlas.region_count_, &atlas.place_count_, &atlas.name_count_,
                               &atlas.text_size_, &atlas.zones_at_, &atlas.regions_at_, &atlas.places_at_,
                               &atlas.names_at_, &atlas.text_at_};
    for (std::size_t k = 0; k < std::size(counts); ++k) *counts[k] = Little32(bytes + 28 + 4 * k);
    // Each table lies inside the file, in order, 4-byte aligned.
    const struct {
      std::uint32_t at;
      std::uint64_t bytes;
    } tables[] = {{atlas.zones_at_, std::uint64_t{atlas.zone_count_} * kZoneBytes},
                  {atlas.regions_at_, std::uint64_t{atlas.region_count_} * kRegionBytes},
                  {atlas.places_at_, std::uint64_t{atlas.place_count_} * kPlaceBytes},
                  {atlas.names_at_, std::uint64_t{atlas.name_count_} * kNameBytes},
                  {atlas.text_at_, atlas.text_size_}};
    std::uint64_t end = kHeaderBytes;
    for (const auto& table : tables) {
      // The sums are 64-bit, so a huge count cannot wrap round and pass. With 3 zones at 72 the
      // table ends at 96, and the regions must then start at 96 or later. The accessors below rely
      // on this check for every record they read.
      if (table.at % 4 != 0 || table.at < end || table.at + table.bytes > size) return Damaged("таблицы"_cp);
      end = table.at + table.bytes;
    }
    return {};
  }
  // Read stores only a bare pointer; this hands the atlas the owner of those bytes, without which
  // they could be freed under it.
  static void Keep(Atlas& atlas, std::shared_ptr<const void> keep, const std::filesystem::path& path) {
    atlas.keep_ = std::move(keep);
    atlas.path_ = path;
  }
};

// Four lanes each take every fourth 8-byte word. Each step can be undone (xor, rotation,
// multiplication by an odd number), so a change confined to one word always changes the result.
std::uint64_t AtlasChecksum(std::span<const unsigned char> bytes) {
  const unsigned char* p = bytes.data() + std::min(bytes.size(), kCheckedFrom);
  const std::size_t n = bytes.size() - std::min(bytes.size(), kCheckedFrom);
  std::uint64_t lane[4] = {1, 2, 3, 4};
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32)
    for (int k = 0; k < 4; ++k) lane[k] = Rotl(lane[k] ^ Little64(p + i + 8 * k), 29) * kMix;
  // Fewer than 32 bytes remain, so k stays below 4. With 45 bytes, the last 13 give a full word to
  // lane 0 and 5 bytes padded with zeros to lane 1.
  for (int k = 0; i < n; i += 8, ++k) {
    unsigned char word[8] = {};
    std::memcpy(word, p + i, std::min<std::size_t>(8, n - i));
    lane[k] = Rotl(lane[k] ^ Little64(word), 29) * kMix;
  }
  // Mixing in the length tells a tail padded with zeros from one that really ends in zeros.
  lane[0] = Rotl(lane[0] ^ n, 29) * kMix;
  return lane[0] ^ Rotl(lane[1], 16) ^ Rotl(lane[2], 32) ^ Rotl(lane[3], 48);
}

// No bounds check here: callers test the record's index first, and the table check in Read covers
// the rest.
std::uint32_t Atlas::Word(std::size_t at) const { return Little32(bytes_ + at); }

std::string_view Atlas::Text(std::uint32_t offset, std::uint32_t length) const {
  // Subtracting avoids the overflow that offset + length could have. With 100 bytes of text,
  // offset 90 and length 20 fail because only 10 are left. The view returned points into the
  // atlas's bytes and lives no longer than they do.
  if (offset > text_size_ || length > text_size_ - offset) return {};
  return {reinterpret_cast<const char*>(bytes_) + text_at_ + offset, length};
}

AtlasPlace Atlas::Place(std::uint32_t place) const {
  AtlasPlace p;
  if (place >= place_count_) return p;
  const std::size_t at = places_at_ + std::size_t{place} * kPlaceBytes;
  const auto latitude = static_cast<std::int32_t>(Word(at));
  const auto longitude = static_cast<std::int32_t>(Word(at + 4));
  // Stored in ten-thousandths of a degree: 557558 becomes 55.7558. A value outside the globe
  // becomes 0, so later trigonometry gets a usable number.
  p.latitude = latitude >= -900000 && latitude <= 900000 ? latitude / 10000.0 : 0.0;
  p.longitude = longitude >= -1800000 && longitude <= 1800000 ? longitude / 10000.0 : 0.0;
  p.population = Word(at + 8);
  // Indexes are not checked at loading, so a bad one is turned into kNoAtlasIndex here, at each
  // read.
  const auto within = [](std::uint32_t value, std::uint32_t count) { return value < count ? value : kNoAtlasIndex; };
  // Two 16-bit indexes share this word: 0x00050002 is zone 2, region 5.
  const std::uint32_t zone_and_region = Word(at + 12);
  p.zone = within(zone_and_region & 0xFFFF, zone_count_);
  p.region = within(zone_and_region >> 16, region_count_);
  p.latin_name = within(Word(at + 16), name_count_);
  p.russian_name = within(Word(at + 20), name_count_);
  return p;
}

std::string_view Atlas::ZoneName(std::uint32_t zone) const {
  if (zone >= zone_count_) return {};
  const std::size_t at = zones_at_ + std::size_t{zone} * kZoneBytes;
  return Text(Word(at), Word(at + 4));
}

std::string_view Atlas::NameText(std::uint32_t name) const {
  if (name >= name_count_) return {};
  // The text is the name's length, then its bytes.
  const std::uint32_t offset = Word(names_at_ + std::size_t{name} * kNameBytes);
  // The length byte itself must lie in the text before it is read. This also keeps offset + 1 from
  // wrapping; Text then checks the name's bytes.
  if (offset >= text_size_) return {};
  return Text(offset + 1, bytes_[text_at_ + offset]);
}

std::uint32_t Atlas::NamePlace(std::uint32_t name) const {
  if (name >= name_count_) return kNoAtlasIndex;
  const std::uint32_t place = Word(names_at_ + std::size_t{name} * kNameBytes + 4);
  return place < place_count_ ? place : kNoAtlasIndex;
}

std::string_view Atlas::RegionCountry(std::uint32_t region) const {
  if (region >= region_count_) return {};
  // The two letters sit in the record itself, not in the text table, so the index check is enough.
  return {reinterpret_cast<const char*>(bytes_) + regions_at_ + std::size_t{region} * kRegionBytes, 2};
}

std::string_view Atlas::RegionName(std::uint32_t region) const {
  if (region >= region_count_) return {};
  const std::size_t at = regions_at_ + std::size_t{region} * kRegionBytes;
  return Text(Word(at + 4), Word(at + 8));
}

std::string_view Atlas::CountryName(std::uint32_t region) const {
  if (region >= region_count_) return {};
  const std::size_t at = regions_at_ + std::size_t{region} * kRegionBytes;
  return Text(Word(at + 12), Word(at + 16));
}

AtlasParse ParseAtlas(std::string_view bytes) {
  AtlasParse result;
  // The copy frees the caller from keeping its buffer. The string object lives on the heap and
  // stays put when the pointer is moved, so the address Read stored remains valid even for a short
  // string kept inside the object.
  auto owned = std::make_shared<std::string>(bytes);
  Atlas atlas;
  result.problem = AtlasReader::Read(atlas, reinterpret_cast<const unsigned char*>(owned->data()), owned->size());
  if (!result.problem.empty()) return result;
  AtlasReader::Keep(atlas, std::move(owned), {});
  result.atlas = std::move(atlas);
  return result;
}

namespace {

// The file mapped into memory, or the reason (CP866) it could not be.
struct Mapping {
  std::shared_ptr<const void> keep;
  const unsigned char* bytes = nullptr;
  std::size_t size = 0;
  std::string problem;
};

Mapping MapFile(const std::filesystem::path& path) {
  Mapping m;
  // O_NONBLOCK keeps the open from waiting for a writer if the path is a named pipe; the file type
  // can be checked only afterwards.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    m.problem = Cp866FromUtf8(SystemReasonText(errno));
    return m;
  }
  struct stat st {};
  // Asking the descriptor, not the path, makes sure the file examined is the one mapped.
  if (::fstat(fd, &st) != 0) {
    m.problem = Cp866FromUtf8(SystemReasonText(errno));
  } else if (!S_ISREG(st.st_mode)) {
    m.problem = std::string("это не обычный файл"_cp);
  } else if (static_cast<std::uintmax_t>(st.st_size) > kAtlasBytesMax) {
    m.problem = std::string("слишком длинный"_cp);
  } else if (st.st_size == 0) {
    // Caught separately because mmap refuses a length of zero with an error that would tell the
    // user little.
    m.problem = std::string("это не файл атласа"_cp);
  } else {
    const auto size = static_cast<std::size_t>(st.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) {
      m.problem = Cp866FromUtf8(SystemReasonText(errno));
    } else {
      // munmap needs the length, so the deleter carries it. The last Atlas sharing this pointer
      // unmaps the file.
      m.keep = std::shared_ptr<const void>(mapped, [size](const void* p) { ::munmap(const_cast<void*>(p), size); });
      m.bytes = static_cast<const unsigned char*>(mapped);
      m.size = size;
    }
  }
  ::close(fd);
  return m;
}

}  // namespace

AtlasLoad LoadAtlasFile(const std::filesystem::path& path) {
  const std::string where = "\r\n(" + Cp866FromUtf8(path.string()) + ")";
  const std::string bad = std::string("Испорчен файл атласа "_cp) + std::string(kAtlasFileName) + ": ";
  try {
    Mapping mapping = MapFile(path);
    if (!mapping.problem.empty()) return {std::nullopt, bad + mapping.problem + where};
    // From here an early return unmaps the file, as mapping still owns it; only Keep passes that
    // ownership on.
    Atlas atlas;
    const std::string problem = AtlasReader::Read(atlas, mapping.bytes, mapping.size);
    if (!problem.empty()) return {std::nullopt, bad + problem + where};
    // Until this call an early return unmaps the file, since mapping still owns it.
    AtlasReader::Keep(atlas, std::move(mapping.keep), path);
    return {std::move(atlas), {}};
  } catch (const std::bad_alloc&) {
    return {std::nullopt, bad + std::string("не хватает памяти, чтобы его прочесть"_cp) + where};
  }
}

AtlasLoad LoadAtlas(std::span<const std::filesystem::path> directories) {
  const std::optional<std::filesystem::path> path = FindDataFile(directories, kAtlasFileName);
  // The first file found decides: if it is damaged, its error is returned and no other directory
  // is tried.
  if (path) return LoadAtlasFile(*path);
  std::string searched;
  for (const std::filesystem::path& dir : directories) searched += (searched.empty() ? "" : ", ") + Cp866FromUtf8(dir.string());
  return {std::nullopt, std::string("Не могу найти файл "_cp) + std::string(kAtlasFileName) + "\r\n(" +
                            std::string("нет в: "_cp) + searched + ")"};
}

}  // namespace radix
