// Arbitrary terminal bytes into the key decoder. Byte FFh, which no terminal
// sends inside a sequence, here stands for "the escape delay passed".
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  radix::kit::KeyDecoder decoder;
  std::vector<radix::kit::KeyCode> keys;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF && i + 1 < size && data[i + 1] == 0xFF) {
      decoder.EscapeDelayPassed(keys);
      ++i;
    } else {
      decoder.Feed(data[i], keys);
    }
    (void)decoder.HoldsEscape();
  }
  decoder.Finish(keys);
  (void)radix::kit::DecodeKeys(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
