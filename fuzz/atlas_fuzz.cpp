// Arbitrary bytes as an atlas file: either refused with a reason or taken,
// and then every search gives places and names inside the atlas.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "atlas/atlas.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const radix::AtlasParse parsed = radix::ParseAtlas(bytes);
  Require(parsed.atlas.has_value() != !parsed.problem.empty());
  if (!parsed.atlas) return 0;
  const radix::Atlas& atlas = *parsed.atlas;
  for (const std::string_view query : {std::string_view(), std::string_view("M"), std::string_view("\x8C\xAE")}) {
    for (const std::size_t limit : {std::size_t{3}, std::size_t{1000}}) {
      for (const radix::AtlasMatch& match : radix::SearchAtlas(atlas, query, limit)) {
        Require(match.place < atlas.places.size());
        Require(match.name < atlas.names.size());
        Require(!radix::AtlasPlaceName(atlas, match.place).empty());
        (void)radix::AtlasRegionName(atlas, atlas.places[match.place].region);
      }
    }
  }
  return 0;
}
