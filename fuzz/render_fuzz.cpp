// Arbitrary bytes through the whole render path, as radix-tool render runs
// it: the layout, then the stream page by page into the PDF and the PNG
// renderers, within bounds on the pages and the dots of a page. Whatever
// the stream, every page the layout promises is drawn (a PNG for each, the
// PDF whole), no drawing fails, and the bounds hold.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "escp/interpreter.h"
#include "escp/render.h"
#include "fuzz_require.h"

namespace {

using namespace radix::escp;

class Pages final : public RenderTarget {
 public:
  std::optional<std::string> Write(std::int64_t page, std::string_view bytes) override {
    Require(page >= last_);  // pages in order, each whole before the next
    last_ = page;
    pages[page].append(bytes);
    return std::nullopt;
  }
  std::map<std::int64_t, std::string> pages;

 private:
  std::int64_t last_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // Two bytes pick the options; the rest is the stream, copied so that a
  // read past its end is a read past the buffer.
  const PaperChoice papers[] = {PaperChoice::kAuto, PaperChoice::kNarrow, PaperChoice::kWide};
  const std::int64_t lengths[] = {kPageLength11, kPageLength12, 0};
  InterpretOptions options;
  options.paper = papers[data[0] % 3];
  options.page_length = lengths[(data[0] / 3) % 3];
  options.keep_lines_whole = (data[0] & 0x10) != 0;
  options.top_margin = (data[0] & 0x20) ? 54 : 0;
  options.max_pages = 1 + data[1] % 4;
  options.max_characters_per_page = 2000;
  RenderOptions render;
  render.fanfold = (data[1] & 0x10) != 0;
  render.dpi = 10;
  render.max_dots_per_page = 20000;
  const std::vector<char> stream(data + 2, data + size);
  const std::string_view bytes(stream.data(), stream.size());

  const Printout layout = InterpretLayout(bytes, options);
  Require(layout.page_count >= 1 && layout.page_count <= options.max_pages);
  if (!layout.printed) return 0;

  Pages png;
  const auto png_renderer = MakePngRenderer(render, png);
  InterpretInto(bytes, options, layout, *png_renderer);
  if (PngPageProblem(layout, render)) {
    Require(png_renderer->Failure().has_value());  // a strip too long for an image
  } else {
    Require(!png_renderer->Failure());
    Require(static_cast<std::int64_t>(png.pages.size()) == layout.page_count);
    for (const auto& [page, bytes_of_page] : png.pages) Require(bytes_of_page.compare(1, 3, "PNG") == 0);
  }

  Pages pdf;
  const auto pdf_renderer = MakePdfRenderer(render, pdf);
  InterpretInto(bytes, options, layout, *pdf_renderer);
  Require(!pdf_renderer->Failure());
  Require(pdf.pages.size() == 1 && pdf.pages[0].rfind("%PDF-", 0) == 0);
  return 0;
}
