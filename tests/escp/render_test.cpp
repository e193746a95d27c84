/*
 * Tests of the renderer, run from printer bytes to finished file: a stream goes through
 * InterpretStream, the printout goes to RenderPdf or RenderPng, and the bytes that come back are
 * read by something other than the renderer. PDFs are saved to a directory of the test's own and
 * read with pdfinfo or pdftotext, since those tools want a file. PNGs stay in memory and are
 * decoded through cairo, so their pixels can be compared with the strikes of the printout.
 */
#include "escp/render.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "escp/interpreter.h"

namespace radix::escp {
namespace {

namespace fs = std::filesystem;

class RenderedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number and the test's name together keep tests that run at the same time out of
    // each other's files.
    directory_ = fs::temp_directory_path() /
                 ("radix-render-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory_);
  }
  // This runs after a failed ASSERT too, so the saved files go whether the test passed or not.
  void TearDown() override { fs::remove_all(directory_); }

  std::string Save(const std::string& name, const std::string& bytes) {
    const std::string path = (directory_ / name).string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path reaches an outside tool. Binary mode keeps newline bytes inside a PDF from
    // being translated.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path directory_;
};

// The output of a command.
std::string Output(const std::string& command) {
  std::string text;
  // If the pipe can't be opened the text stays empty, and the caller's expectations then fail on
  // it.
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    // With an item size of 1, fread returns a count of bytes, so a short last block is appended at
    // its true length. Zero, at the end or on an error, stops the loop.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

// "Pages:" and "Page size:" of pdfinfo.
struct PdfFacts {
  int pages = 0;
  double width = 0, height = 0;  // points
};
// Facts that pdfinfo does not print stay 0, so a PDF it can't read shows up as a wrong page count
// or size. The path stands between single quotes in the shell command and must not contain one
// itself.
PdfFacts ReadBack(const std::string& path) {
  PdfFacts facts;
  const std::string info = Output("pdfinfo '" + path + "' 2>&1");
  // Six is the length of "Pages:"; stoi skips the blanks after it and stops at the line's end.
  if (auto at = info.find("Pages:"); at != std::string::npos) facts.pages = std::stoi(info.substr(at + 6));
  // A blank in the sscanf format matches a run of blanks of any length, so the padding pdfinfo
  // puts before the numbers does no harm.
  if (auto at = info.find("Page size:"); at != std::string::npos)
    std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &facts.width, &facts.height);
  return facts;
}

std::string Text(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

TEST_F(RenderedFiles, APdfReadBackHasThePagesAndThePaperOfThePrintout) {
  // A missing tool fails the test here with a clear message, rather than later as a page count of
  // 0.
  ASSERT_EQ(std::system("command -v pdfinfo >/dev/null 2>&1"), 0) << "pdfinfo (poppler-utils) is missing";
  // Three form feeds make four pages, the third of them empty. It counts because print follows it,
  // unlike the feeds at the end of "x\f\f" below.
  const std::string three_pages = "page one\fpage two\f\fpage four";
  // Expected sizes are in points, 72 to the inch: 8.5 inches are 612, 11 are 792 and the 15-inch
  // wide paper is 1080. Tractor strips add one inch of width, so 612 becomes 684 and 1080 becomes
  // 1152.
  const struct {
    std::string stream;
    InterpretOptions interpret;
    bool fanfold;
    PdfFacts expected;
    const char* why;
  } cases[] = {
      {three_pages, {}, false, {4, 612, 792}, "8.5 by 11 inches, a blank third page"},
      {three_pages, {PaperChoice::kAuto, kPageLength12}, false, {4, 612, 864}, "12-inch pages"},
      {Text(81, 'x'), {}, false, {1, 1080, 792}, "an 81-character line takes the wide paper"},
      {"x", {PaperChoice::kWide, kPageLength11}, true, {1, 1152, 792}, "wide with tractor strips: 16 inches"},
      {"x", {}, true, {1, 684, 792}, "narrow with tractor strips: 9.5 inches"},
      {"x\f\f", {}, false, {1, 612, 792}, "form feeds at the end add no page"},
      {"", {}, false, {1, 612, 792}, "nothing printed: one blank page"},
  };
  for (const auto& c : cases) {
    std::string pdf;
    // RenderPdf gives back no value on success and a reason otherwise, so a failure prints that
    // reason.
    ASSERT_EQ(RenderPdf(InterpretStream(c.stream, c.interpret), {c.fanfold, 150}, pdf), std::nullopt);
    const PdfFacts facts = ReadBack(Save("out.pdf", pdf));
    EXPECT_EQ(facts.pages, c.expected.pages) << c.why;
    EXPECT_NEAR(facts.width, c.expected.width, 0.01) << c.why;
    EXPECT_NEAR(facts.height, c.expected.height, 0.01) << c.why;
  }
}

TEST_F(RenderedFiles, APdfHoldsItsTextOnceAndTheDotsAsNoText) {
  ASSERT_EQ(std::system("command -v pdftotext >/dev/null 2>&1"), 0) << "pdftotext (poppler-utils) is missing";
  // Emphasized text is struck twice and a band of dots stands beside it.
  const std::string stream = "\x1b" "EBold\x1b" "F plain \x1bK\x04" + std::string(1, '\0') + "\xff\xff\xff\xff" +
                             " " + std::string("Три ╬"_cp);
  std::string pdf;
  ASSERT_EQ(RenderPdf(InterpretStream(stream, {}), {}, pdf), std::nullopt);
  const std::string text = Output("pdftotext '" + Save("text.pdf", pdf) + "' -");
  // Counts the places where the part starts, moving on one byte after each find, so text written
  // once per strike would give 2.
  auto count = [&text](const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Bold"), 1) << text;
  EXPECT_EQ(count("plain"), 1) << text;
  EXPECT_EQ(count("Три"), 1) << text;
  EXPECT_EQ(count("╬"), 1) << text;
  EXPECT_EQ(count("\xef\xbf\xbd"), 0) << text;  // no replacement characters for the dots
}

TEST_F(RenderedFiles, ContinuousStripIsAsLongAsItsPrintAndAFoot) {
  std::string stream = "\x1b" "3";
  // ESC 3 sets the line feed in 1/216 inch, so 216 makes each of the 20 newlines below move one
  // inch.
  stream += static_cast<char>(216);
  for (int k = 0; k < 20; ++k) stream += "\n";
  stream += "end";
  std::string pdf;
  // A page length of 0 asks for one continuous strip instead of cut pages.
  ASSERT_EQ(RenderPdf(InterpretStream(stream, {PaperChoice::kAuto, 0}), {}, pdf), std::nullopt);
  // The expected height is 72 * (4320 + 26 + 36) / 216, about 1460.67 points.
  const PdfFacts facts = ReadBack(Save("strip.pdf", pdf));
  EXPECT_EQ(facts.pages, 1);
  // Text 20 inches down, its cell of 26/216 inch, then 1/6 inch.
  EXPECT_NEAR(facts.height, 72.0 * (20 * 216 + 26 + 36) / 216, 0.01);
}

// The grey pixels of a PNG, read back through cairo.
struct Grey {
  int width = 0, height = 0;
  std::vector<int> pixels;
  // Pixels lie row by row from the top. Nothing checks the range, so x and y must lie inside the
  // picture.
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
// A PNG that does not decode gives an empty Grey of width 0, which the callers' size checks catch.
Grey ReadPng(const std::string& png) {
  struct Reader {
    const std::string* bytes;
    std::size_t at;
  } reader{&png, 0};
  cairo_surface_t* image = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        // Cairo asks for exact lengths, so a picture cut short has to be reported as an error. The
        // subtraction can't wrap, because at never passes the size.
        if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(r->bytes->data() + r->at, length, data);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &reader);
  Grey grey;
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    // Painting onto an RGB24 surface gives 32 bits a pixel whatever format the PNG was decoded to,
    // so one loop can read them all.
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(image),
                                                       cairo_image_surface_get_height(image));
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo may still hold drawing back; the flush must come before the pixel memory is read
    // directly.
    cairo_surface_flush(argb);
    grey.width = cairo_image_surface_get_width(argb);
    grey.height = cairo_image_surface_get_height(argb);
    // The stride is in bytes and can be more than 4 * width, so rows must be stepped by it.
    const int stride = cairo_image_surface_get_stride(argb);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    for (int y = 0; y < grey.height; ++y)
      for (int x = 0; x < grey.width; ++x) {
        std::uint32_t p;
        std::memcpy(&p, data + y * stride + 4 * x, 4);
        // The low byte is the blue part, which in a grey picture equals the red and the green.
        grey.pixels.push_back(static_cast<int>(p & 0xFF));
      }
    cairo_surface_destroy(argb);
  }
  // Cairo returns a surface object even when decoding fails, so it is released on both paths.
  cairo_surface_destroy(image);
  return grey;
}

TEST(PngPages, DarkPixelsSitWhereTheStrikesAre) {
  // A few dots spread over the page: a column of 8 touching pins, two single
  // dots at 90 and 240 dots an inch, one down the page after a feed.
  std::string stream = "\x1bK\x01" + std::string(1, '\0') + "\xff";
  // Three columns, of which the middle one is blank. The length 3 is passed because the data has a
  // zero byte in it.
  stream += "\x1b*\x06\x03" + std::string(1, '\0') + std::string("\x80\x00\x01", 3);
  // ESC J feeds by n/216 inch, and two feeds of 0xD8 = 216 go down two inches. The carriage return
  // then starts the last dot's columns at the left again.
  stream += "\x1b" "J\xd8\x1b" "J\xd8\r\x1bZ\x02" + std::string(1, '\0') + std::string("\x00\x10", 2);
  const Printout printout = InterpretStream(stream, {});
  // Eight strikes from 0xFF, two from 0x80 and 0x01, one from 0x10.
  ASSERT_EQ(printout.strikes.size(), 11u);
  const int dpi = 300;
  std::string png;
  ASSERT_EQ(RenderPng(printout, {false, dpi}, 1, png), std::nullopt);
  const Grey grey = ReadPng(png);
  ASSERT_EQ(grey.width, 2550);  // 8.5 by 11 inches at 300 dpi
  ASSERT_EQ(grey.height, 3300);

  const PageGeometry g = GeometryOf(printout, false);
  auto centre = [&](const Strike& s) {
    // Strikes count x in 1/720 inch from the line's left edge and y in 1/216 inch. A y of 432 is 2
    // inches, or row 600 at 300 dpi.
    return std::pair{(g.line_left + s.x / 720.0) * dpi, s.y / 216.0 * dpi};
  };
  for (const Strike& s : printout.strikes) {
    const auto [x, y] = centre(s);
    // The pixel under the centre of each dot is dark (a dot is 4 pixels
    // across here, so its own pixel is covered).
    EXPECT_LT(grey.At(static_cast<int>(x), std::max(0, static_cast<int>(y))), 128) << s.x << " " << s.y;
  }
  // And no pixel farther than a dot's radius and a pixel from every centre
  // holds any ink.
  int stray = 0;
  for (int py = 0; py < grey.height; ++py)
    for (int px = 0; px < grey.width; ++px) {
      if (grey.At(px, py) == 255) continue;
      bool near = false;
      for (const Strike& s : printout.strikes) {
        const auto [x, y] = centre(s);
        // The half pixel measures from the pixel's middle. At 300 dpi the limit is 300 / 144 +
        // 1.5, about 3.58 pixels.
        near = near || std::hypot(px + 0.5 - x, py + 0.5 - y) < dpi / 144.0 + 1.5;
      }
      stray += !near;
    }
  EXPECT_EQ(stray, 0);
}

TEST(PngPages, EachPageItsOwnAndTooLargeAnImageIsRefused) {
  const Printout printout = InterpretStream("one\ftwo", {});
  std::string first, second;
  ASSERT_EQ(RenderPng(printout, {}, 1, first), std::nullopt);
  ASSERT_EQ(RenderPng(printout, {}, 2, second), std::nullopt);
  // The two pages carry different words, so equal bytes would mean that the page number had no
  // effect.
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadPng(first).width, 1275);  // 8.5 inches at the default 150 dpi
  // 11 inches at 1200 dpi fit; a strip of 30 inches at 1200 dpi does not.
  std::string strip_stream = "\x1b" "3";
  strip_stream += static_cast<char>(216);
  // Thirty feeds of one inch put the x 30 inches down, so the strip needs over 36000 rows at 1200
  // dpi, against 13200 for an 11-inch page.
  for (int k = 0; k < 30; ++k) strip_stream += "\n";
  strip_stream += "x";
  std::string png;
  const auto refusal = RenderPng(InterpretStream(strip_stream, {PaperChoice::kAuto, 0}), {false, 1200}, 1, png);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_NE(refusal->find("too large"), std::string::npos) << *refusal;
  EXPECT_TRUE(RenderPng(printout, {false, 5}, 1, png).has_value());  // below the lowest resolution
}

}  // namespace
}  // namespace radix::escp
