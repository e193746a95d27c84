// Arbitrary bytes as an atlas file: either refused with a reason or taken,
// and then every search gives places and names inside the atlas. The
// checksum of the header is made right first (when there is room for it),
// so that the tables themselves are what is tried.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "atlas/atlas.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.size() >= 24) {
    const std::uint64_t sum = radix::AtlasChecksum({data, size});
    for (int k = 0; k < 8; ++k) bytes[16 + static_cast<std::size_t>(k)] = static_cast<char>(sum >> (8 * k));
  }
  const radix::AtlasParse parsed = radix::ParseAtlas(bytes);
  Require(parsed.atlas.has_value() != !parsed.problem.empty());
  if (!parsed.atlas) return 0;
  const radix::Atlas& atlas = *parsed.atlas;
  for (const std::string_view query : {std::string_view(), std::string_view("M"), std::string_view("\x8C\xAE"),
                                       std::string_view("Mosk"), std::string_view("\x94\xE0\xE3\xAD\xA7\xA5")}) {
    for (const std::size_t limit : {std::size_t{3}, std::size_t{1000}}) {
      for (const radix::AtlasMatch& match : radix::SearchAtlas(atlas, query, limit)) {
        Require(match.place < atlas.PlaceCount());
        Require(match.name < atlas.NameCount());
        (void)radix::AtlasPlaceName(atlas, match.place);
        (void)radix::AtlasRegionName(atlas, atlas.Place(match.place).region);
      }
    }
  }
  return 0;
}
