// Arbitrary bytes into the ESC/P interpreter, on each paper choice and page
// length. Whatever the stream, every strike and text cell stands inside its
// page and its print line, and nothing is read past the end.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "escp/interpreter.h"
#include "escp/strike_list.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace radix::escp;
  if (size < 1) return 0;
  // The first byte picks the options; the rest is the stream, copied so that
  // a read past its end is a read past the buffer.
  const PaperChoice papers[] = {PaperChoice::kAuto, PaperChoice::kNarrow, PaperChoice::kWide};
  const std::int64_t lengths[] = {kPageLength11, kPageLength12, 0};
  const InterpretOptions options{papers[data[0] % 3], lengths[(data[0] / 3) % 3]};
  const std::vector<char> stream(data + 1, data + size);
  const Printout p = InterpretStream(std::string_view(stream.data(), stream.size()), options);

  const std::int64_t width = PrintLineWidth(p.paper);
  Require(p.page_count >= 1);
  for (const Strike& s : p.strikes) {
    Require(s.x >= 0 && s.x < width);
    Require(s.page >= 1 && s.page <= p.page_count);
    Require(s.y >= 0 && (options.page_length == 0 || s.y < options.page_length));
    Require(s.y < p.strip_bottom || options.page_length != 0);
  }
  for (const TextRun& t : p.texts) {
    Require(!t.text.empty() && t.text.front() != ' ' && t.text.back() != ' ');
    Require(t.x >= 0 && (t.second_strike || t.x + 72 * static_cast<std::int64_t>(t.text.size()) <= width));
    Require(t.page >= 1 && t.page <= p.page_count);
  }
  (void)StrikeList(p);
  return 0;
}
