// radix-tool render [IN|-] -o OUT.pdf|OUT.png|DIR/ [options]
#include <cctype>
#include <cmath>
#include <iostream>
#include <new>
#include <sstream>

#include "front/render_files.h"
#include "front/tool_commands.h"
#include "front/tool_support.h"
#include "base/text.h"
#include "escp/interpreter.h"
#include "escp/render.h"
#include "escp/strike_list.h"

namespace radix {

namespace {

constexpr std::string_view kCommand = "render";
// A file that could not be read or written.
constexpr int kRenderFailed = 1;

// 64 shifted left by 20 bits is 67,108,864 bytes, the 64M the help text names as the default.
constexpr std::uintmax_t kDefaultMaxInput = 64u << 20;
// The largest bound that may be asked for: the stream is held in memory.
constexpr std::uint64_t kMostMaxInput = std::uint64_t{1} << 40;
constexpr std::int64_t kDefaultMaxPages = 2000;
constexpr std::int64_t kMostPages = 1'000'000;
constexpr double kDefaultTopMargin = 0.25;  // inches
constexpr double kMostTopMargin = 2.0;
// Twenty times a page full of characters, struck over and over.
constexpr std::int64_t kMaxCharactersPerPage = 200'000;

// The member initializers are the command's defaults, and ReadRequest overwrites only what the
// words mention. An empty output means that no file is wanted, which is accepted only together
// with strikes.
struct RenderRequest {
  std::string input = "-";
  std::string output;
  escp::InterpretOptions interpret = ReadableOptions();
  escp::RenderOptions render;
  std::uintmax_t max_input = kDefaultMaxInput;
  bool strikes = false;

  // Supplies the initial value of the interpret member, so these limits hold even when no option
  // is given. The margin is stored as a whole number of vertical units: in the 1/216 inch units
  // the help describes, 0.25 inch is 54.
  static escp::InterpretOptions ReadableOptions() {
    escp::InterpretOptions options;
    options.top_margin = std::lround(kDefaultTopMargin * escp::kUnitsDownPerInch);
    options.keep_lines_whole = true;
    options.max_pages = kDefaultMaxPages;
    options.max_characters_per_page = kMaxCharactersPerPage;
    return options;
  }
};

// Only the text is lowered, so the ending must be passed in lower case: "OUT.PDF" matches ".pdf",
// but an ending ".PDF" would match nothing. The size test comes first because the index subtracts
// two unsigned sizes, and the cast keeps bytes above 127 valid for tolower.
bool EndsWith(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i]) return false;
  return true;
}

// Reads the words into the request; the complaint when they are wrong.
std::optional<std::string> ReadRequest(std::span<const std::string> args, RenderRequest& request) {
  // The input starts out as "-", so its value cannot tell whether one was given. This flag can,
  // and it makes an explicit "-" count as an input too.
  bool have_input = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option with a value has to be named here as well as in its branch below. Without it the
    // branch would get an empty value, and the word after the option would be read as an input.
    const bool takes_value = a == "-o" || a == "--dpi" || a == "--page-length" || a == "--paper" ||
                             a == "--max-input" || a == "--max-pages" || a == "--top-margin";
    if (takes_value && i + 1 >= args.size()) return "missing value after " + a;
    // The next word is taken whatever it looks like, so in "-o --fanfold" the second word becomes
    // the output name. Advancing i does not disturb a, which still refers to the option's own
    // word.
    const std::string value = takes_value ? args[++i] : std::string();
    if (a == "-o") {
      request.output = value;
    } else if (a == "--dpi") {
      const auto dpi = IntegerArgument(value);
      if (!dpi || *dpi < escp::kMinimumDpi || *dpi > escp::kMaximumDpi)
        return "--dpi takes a whole number from " + std::to_string(escp::kMinimumDpi) + " to " +
               std::to_string(escp::kMaximumDpi) + ", not \"" + value + "\"";
      request.render.dpi = *dpi;
    } else if (a == "--page-length") {
      if (value == "11") request.interpret.page_length = escp::kPageLength11;
      else if (value == "12") request.interpret.page_length = escp::kPageLength12;
      else if (value == "0") request.interpret.page_length = 0;
      else return "--page-length takes 11, 12 or 0 (inches; 0 is one strip), not \"" + value + "\"";
    } else if (a == "--paper") {
      if (value == "auto") request.interpret.paper = escp::PaperChoice::kAuto;
      else if (value == "narrow") request.interpret.paper = escp::PaperChoice::kNarrow;
      else if (value == "wide") request.interpret.paper = escp::PaperChoice::kWide;
      else return "--paper takes auto, narrow or wide, not \"" + value + "\"";
    } else if (a == "--max-input") {
      const auto bytes = ParseByteCount(value, kMostMaxInput);
      if (!bytes) return "--max-input takes a number of bytes from 1 to 1024G (64M, 100000), not \"" + value + "\"";
      request.max_input = *bytes;
    } else if (a == "--max-pages") {
      const auto pages = IntegerArgument(value);
      if (!pages || *pages < 1 || *pages > kMostPages)
        return "--max-pages takes a whole number from 1 to " + std::to_string(kMostPages) + ", not \"" + value + "\"";
      request.interpret.max_pages = *pages;
    } else if (a == "--top-margin") {
      const auto inches = RealArgument(value);
      // The message spells out the upper limit as 2, so it has to change together with
      // kMostTopMargin.
      if (!inches || *inches < 0 || *inches > kMostTopMargin)
        return "--top-margin takes inches from 0 to 2, not \"" + value + "\"";
      // Stored in the same whole vertical units as the default margin, replacing it; 0 is allowed
      // and leaves no margin.
      request.interpret.top_margin = std::lround(*inches * escp::kUnitsDownPerInch);
    } else if (a == "--cut-lines") {
      request.interpret.keep_lines_whole = false;
    } else if (a == "--fanfold") {
      request.render.fanfold = true;
    } else if (a == "--strikes") {
      request.strikes = true;
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" has size 1 and does not come here; it goes on to the branches below as the name
      // of standard input.
      return "unknown option " + a;
    } else if (have_input) {
      return "more than one input (\"" + request.input + "\" and \"" + a + "\")";
    } else {
      request.input = a;
      have_input = true;
    }
  }
  // These checks wait until every word is read, because --strikes may stand before or after the
  // other words.
  if (request.output.empty() && !request.strikes) return "missing -o OUT.pdf, OUT.png or DIR/ (or --strikes)";
  // The emptiness test has to come first, since back() needs at least one character. A folder that
  // exists is accepted without its final slash; one that is not there yet needs the slash to be
  // recognised as a folder.
  if (!request.output.empty() && request.output.back() != '/' && !IsFolder(request.output) &&
      !EndsWith(request.output, ".pdf") && !EndsWith(request.output, ".png"))
    return "the output \"" + request.output + "\" must end in .pdf or .png, or be a folder (ending in /)";
  return std::nullopt;
}

// A file that refused its bytes names itself; a failure of the drawing is
// said of the output.
std::string OfTheOutput(const std::optional<std::string>& refusal, const std::string& output,
                        const std::string& failure) {
  return refusal ? *refusal : output + ": " + failure;
}

bool WantsPng(const RenderRequest& request) {
  // The ending alone does not decide: an existing folder called "charts.png" is still a folder and
  // gets a PDF inside it. The output must not be empty here, because of back().
  return EndsWith(request.output, ".png") && request.output.back() != '/' && !IsFolder(request.output);
}

// The PNG pages, put in place together once all are drawn.
std::optional<std::string> WritePngPages(const RenderRequest& request, std::string_view bytes,
                                         const escp::Printout& layout, std::vector<std::string>& notes,
                                         std::ostream& names) {
  // Asked before the target and the renderer are made, so pages that cannot be drawn as PNG are
  // refused before any drawing starts.
  if (auto problem = escp::PngPageProblem(layout, request.render)) return request.output + ": " + *problem;
  // Cutting 4 characters removes ".png", which WantsPng has made sure is there; "chart.png" leaves
  // "chart" as the stem for the numbered pages.
  PngPagesTarget pages(request.output.substr(0, request.output.size() - 4));
  const auto renderer = escp::MakePngRenderer(request.render, pages);
  escp::InterpretInto(bytes, request.interpret, layout, *renderer);
  // Taken before the failure test, so the caller can show the notes even when the drawing failed.
  notes = renderer->Notes();
  if (auto failure = renderer->Failure()) return OfTheOutput(pages.Refusal(), request.output, *failure);
  // Reached only when the renderer reports no failure. The names are listed after it, so a name is
  // printed only for pages that were put in place.
  if (auto failure = pages.Commit()) return failure;
  for (const std::string& path : pages.Paths()) names << ShownText(path) << '\n';
  return std::nullopt;
}

// The PDF, to the file named or as a new file in the folder.
std::optional<std::string> WritePdf(const RenderRequest& request, std::string_view bytes,
                                    const escp::Printout& layout, std::vector<std::string>& notes,
                                    std::ostream& names) {
  std::unique_ptr<FileTarget> file;
  // Both branches end with file set and open, or return early. With a folder the file name is
  // chosen by OpenInFolder, which is why the messages below use file->Path() and not the requested
  // output.
  if (request.output.back() == '/' || IsFolder(request.output)) {
    if (auto failure = OpenInFolder(request.output, file)) return failure;
  } else {
    file = std::make_unique<FileTarget>(request.output);
    if (auto failure = file->Open()) return failure;
  }
  // The renderer writes into *file, so the file must outlive it; being declared earlier, it is
  // destroyed later.
  const auto renderer = escp::MakePdfRenderer(request.render, *file);
  escp::InterpretInto(bytes, request.interpret, layout, *renderer);
  notes = renderer->Notes();
  if (auto failure = renderer->Failure()) return OfTheOutput(file->Refusal(), file->Path(), *failure);
  // As with the PNG pages, an earlier return leaves the file uncommitted, and its name is printed
  // only after the commit succeeds.
  if (auto failure = file->Commit()) return failure;
  names << ShownText(file->Path()) << '\n';
  return std::nullopt;
}

// Needs a non-empty output, since both the test and the PDF writer look at its last character. The
// notes are filled even on some failures, so the caller should show them before it looks at the
// result.
std::optional<std::string> WriteOutput(const RenderRequest& request, std::string_view bytes,
                                       const escp::Printout& layout, std::vector<std::string>& notes,
                                       std::ostream& names) {
  return WantsPng(request) ? WritePngPages(request, bytes, layout, notes, names)
                           : WritePdf(request, bytes, layout, notes, names);
}

void Note(std::ostream& err, const std::string& note) {
  err << "radix-tool " << kCommand << ": note: " << ShownText(note) << '\n';
}

int Fail(std::ostream& err, const std::string& failure) {
  err << "radix-tool " << kCommand << ": " << ShownText(failure) << '\n';
  return kRenderFailed;
}

// Reads the request, then the whole input, then interprets the bytes once for the layout and again
// for each output asked for. With -o and --strikes together that makes three passes over the same
// bytes, each with the same options. A failure to write the file ends the command before any
// strike is printed.
int Render(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  RenderRequest request;
  if (auto complaint = ReadRequest(args, request)) return ToolUsageError(err, kCommand, *complaint);
  std::string bytes;
  if (auto failure = ReadRenderInput(request.input, request.max_input, bytes)) return Fail(err, *failure);
  const std::string shown_input = request.input == "-" ? "standard input" : request.input;
  // This pass comes first because its result is needed before drawing: whether anything is printed
  // at all, how long the page is, and the layout handed to the later passes. Its notes are shown
  // here once.
  const escp::Printout layout = escp::InterpretLayout(bytes, request.interpret);
  for (const std::string& note : layout.notes) Note(err, note);
  if (!request.output.empty()) {
    // Tested only when a file is wanted. With --strikes alone, a stream that prints nothing goes
    // on and ends with the success status.
    if (!layout.printed)
      return Fail(err, shown_input + ": the stream prints nothing (" + std::to_string(bytes.size()) +
                           " bytes); no page is written");
    // Many PDF readers show no page longer than 200 inches.
    if (const double length = escp::GeometryOf(layout, false).height; length > 200)
      Note(err, "the strip is " + std::to_string(static_cast<long long>(length)) +
                    " inches long; many PDF readers show no page past 200 inches (--page-length 11 cuts it)");
    // The names are held back until the outcome is known, and are dropped when writing fails.
    std::ostringstream names;
    std::vector<std::string> notes;
    const auto failure = WriteOutput(request, bytes, layout, notes, names);
    for (const std::string& note : notes) Note(err, note);
    if (failure) return Fail(err, *failure);
    // With --strikes the output stream carries the strike lines, so the file names are left out to
    // keep them from mixing.
    if (!request.strikes) out << names.str();
  }
  if (request.strikes) {
    escp::StrikeLines lines(out);
    // Uses the layout of the first pass, so the positions listed belong to the same pages as those
    // drawn in the file.
    escp::InterpretInto(bytes, request.interpret, layout, lines);
  }
  return kToolOk;
}

}  // namespace

int RunRenderCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (WantsHelp(args)) {
    out << ToolUsageLine(kCommand) << "\n"
        << "  Shows a printer byte stream as a 9-pin printer of the Epson FX class\n"
           "  puts it on fanfold paper: IN (a file, or - or nothing for standard\n"
           "  input) becomes a PDF, PNG pages OUT-1.png, OUT-2.png, ..., or a new\n"
           "  PDF named by the date and time in the folder DIR/ (never replacing\n"
           "  one). The names written are printed.\n"
           "  --dpi N            PNG resolution, 10 to 1200 (150)\n"
           "  --page-length L    11 or 12 inches a page, or 0 for one strip (11)\n"
           "  --paper P          auto (the narrower that holds what is printed),\n"
           "                     narrow (8.5 in., 8-in. line), wide (15 in., 13.6)\n"
           "  --fanfold          draw the tractor strips and the perforations\n"
           "  --top-margin IN    inches kept free at the top of a page (0.25); a\n"
           "                     line that would cross the perforation starts the\n"
           "                     next page below its margin\n"
           "  --cut-lines        lines run on across the perforation, as on paper\n"
           "  --max-input N      read at most N bytes (64M; K, M, G allowed, to 1024G)\n"
           "  --max-pages N      render at most N pages (2000)\n"
           "  --strikes          print the strikes instead (or as well, with -o),\n"
           "                     in the order they are made: S page x y, and\n"
           "                     T page x y TEXT per run of text (emphasized text\n"
           "                     twice, the second 6 units right); x in 1/720 in.\n"
           "                     from the left end of the line, y in 1/216 in.\n"
           "                     from the top of the page\n"
           "  Commands the printout does not show are named on standard error; a\n"
           "  stream that prints nothing writes no file (status 1). Every output\n"
           "  appears whole or not at all.\n"
           "  example: RADIX_PRINTER=\"|radix-tool render - -o prints/\" radix\n";
    return kToolOk;
  }
  // The whole input is held in memory and --max-input may allow up to 1024G, so running out of
  // memory is an ordinary failure here, reported with a status and not left to end the program.
  try {
    return Render(args, out, err);
  } catch (const std::bad_alloc&) {
    err << "radix-tool " << kCommand << ": not enough memory; nothing is written\n";
    return kRenderFailed;
  }
}

}  // namespace radix
