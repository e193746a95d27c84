// radix-tool render [IN|-] -o OUT.pdf|OUT.png|DIR/ [options]
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/tool_commands.h"
#include "app/tool_support.h"
#include "escp/interpreter.h"
#include "escp/render.h"
#include "escp/strike_list.h"

namespace radix {

namespace {

constexpr std::string_view kCommand = "render";
// A file that could not be read or written.
constexpr int kRenderFailed = 1;

// What the command line asks for, starting from the defaults: standard input, no output, no strike
// list. ReadRequest leaves a field alone unless its word appears.
struct RenderRequest {
  std::string input = "-";
  std::string output;
  escp::InterpretOptions interpret;
  escp::RenderOptions render;
  bool strikes = false;
};

// Only the text is lowered, so the ending must be given in lower case: "A.PDF" matches ".pdf". A
// text shorter than the ending fails first, which keeps the index below from running under zero.
bool EndsWith(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i]) return false;
  return true;
}

// Reads the words into the request; the complaint when they are wrong.
std::optional<std::string> ReadRequest(std::span<const std::string> args, RenderRequest& request) {
  bool have_input = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // These options consume the next word whatever it looks like, so "-o --strikes" names an
    // output called "--strikes". The index moves past the value here, and the branches below see
    // it only through `value`.
    const bool takes_value = a == "-o" || a == "--dpi" || a == "--page-length" || a == "--paper";
    if (takes_value && i + 1 >= args.size()) return "missing value after " + a;
    const std::string value = takes_value ? args[++i] : std::string();
    if (a == "-o") {
      request.output = value;
    } else if (a == "--dpi") {
      // A word that is not an integer and a number outside the limits get the same complaint. Both
      // limits themselves are accepted.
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
    } else if (a == "--fanfold") {
      request.render.fanfold = true;
    } else if (a == "--strikes") {
      // A lone "-" is one character long, so it passes this test and is taken as the input,
      // meaning standard input.
      request.strikes = true;
    } else if (a.size() > 1 && a[0] == '-') {
      return "unknown option " + a;
    } else if (have_input) {
      return "more than one input (\"" + request.input + "\" and \"" + a + "\")";
    } else {
      request.input = a;
      have_input = true;
    }
  }
  // An empty output is accepted only with --strikes, and the next test checks for empty before it
  // looks at the last character. A path without a known ending passes if it ends in a slash or is
  // already a folder.
  if (request.output.empty() && !request.strikes) return "missing -o OUT.pdf, OUT.png or DIR/ (or --strikes)";
  if (!request.output.empty() && request.output.back() != '/' && !std::filesystem::is_directory(request.output) &&
      !EndsWith(request.output, ".pdf") && !EndsWith(request.output, ".png"))
    return "the output \"" + request.output + "\" must end in .pdf or .png, or be a folder (ending in /)";
  return std::nullopt;
}

std::string Reason(int error) { return std::strerror(error); }

// Fills `bytes` with the whole input and returns nothing on success, or the text of the failure.
// The bytes are taken unchanged, with no line-end conversion.
std::optional<std::string> ReadInput(const std::string& input, std::string& bytes) {
  if (input == "-") {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) return "standard input: read: " + Reason(errno);
    return std::nullopt;
  }
  std::ifstream file(input, std::ios::binary);
  if (!file) return input + ": open: " + Reason(errno);
  // On Linux a folder can be opened for reading and fails only when read, so it is recognised here
  // and given the system's own wording for that case.
  if (std::filesystem::is_directory(input)) return input + ": read: " + Reason(EISDIR);
  std::ostringstream all;
  // An empty file sets the fail state of `all`, which is not tested, so it simply yields no bytes
  // and is not an error.
  all << file.rdbuf();
  if (file.bad()) return input + ": read: " + Reason(errno);
  bytes = std::move(all).str();
  return std::nullopt;
}

// Writes the whole file; `fresh` refuses a file that exists (EEXIST).
std::optional<std::string> WriteFile(const std::string& path, std::string_view bytes, bool fresh, int* error = nullptr) {
  // O_EXCL makes the existence check and the creation one step, so two runs cannot both create the
  // same new file. Without `fresh`, an existing file is emptied and written over.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (fresh ? O_EXCL : O_TRUNC);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    // `error` is set only when the open fails. The caller can therefore tell a taken name from a
    // failure later on, which leaves its value alone.
    if (error) *error = errno;
    return path + ": open: " + Reason(errno);
  }
  // One write may take only part of the bytes. If 4096 of 10000 go out, `done` becomes 4096 and
  // the next call offers the remaining 5904. A call interrupted by a signal is repeated from the
  // same place.
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Saved before the close, which may itself change errno and hide the real reason.
      const int e = errno;
      ::close(fd);
      return path + ": write: " + Reason(e);
    }
    done += static_cast<std::size_t>(n);
  }
  // Some file systems report a failed write only at close, so its result counts as part of the
  // writing.
  if (::close(fd) != 0) return path + ": close: " + Reason(errno);
  return std::nullopt;
}

// A new PDF in the folder, named by the local date and time; a run in the
// same second gets -2, -3, ...; nothing there is ever replaced.
std::optional<std::string> WriteIntoFolder(const std::string& folder, std::string_view pdf, std::string& written) {
  std::error_code ec;
  // Missing parent folders are created too, and a folder that already exists is not an error.
  std::filesystem::create_directories(folder, ec);
  if (ec) return folder + ": create folder: " + ec.message();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  const std::filesystem::path base(folder);
  // Goes on to the next number only when the name is taken; success or any other failure ends the
  // loop at once. The first name has no number, so the second try ends in -2. `written` keeps the
  // last name tried, which on success is the file made.
  for (int k = 1; k <= 1000; ++k) {
    const std::string name = std::string(stamp) + (k > 1 ? "-" + std::to_string(k) : "") + ".pdf";
    written = (base / name).string();
    int error = 0;
    auto failure = WriteFile(written, pdf, true, &error);
    if (!failure || error != EEXIST) return failure;
  }
  return folder + ": every name for this second is taken";
}

std::optional<std::string> WritePngPages(const RenderRequest& request, const escp::Printout& printout,
                                         std::ostream& out) {
  // Takes off the four characters of ".png", which the caller has checked for, so "chart.png"
  // gives "chart-1.png", "chart-2.png" and so on. The number is added even when there is one page.
  const std::string stem = request.output.substr(0, request.output.size() - 4);
  std::string png;
  for (std::int64_t page = 1; page <= printout.page_count; ++page) {
    // Each page is rendered and written before the next, reusing one buffer. A failure stops the
    // run and leaves the pages already written on disk.
    if (auto failure = escp::RenderPng(printout, request.render, page, png)) return request.output + ": " + *failure;
    const std::string path = stem + "-" + std::to_string(page) + ".png";
    if (auto failure = WriteFile(path, png, false)) return failure;
    out << path << '\n';
  }
  return std::nullopt;
}

std::optional<std::string> WriteOutput(const RenderRequest& request, const escp::Printout& printout,
                                       std::ostream& out) {
  // The .png ending is tested before the folder, so a path with that ending gives numbered pages
  // even if a folder has the same name.
  if (EndsWith(request.output, ".png") && request.output.back() != '/') return WritePngPages(request, printout, out);
  std::string pdf;
  // The PDF is complete in memory before any file is opened, so a failed rendering leaves an
  // existing output file as it was.
  if (auto failure = escp::RenderPdf(printout, request.render, pdf)) return request.output + ": " + *failure;
  // Starts as the path asked for; WriteIntoFolder replaces it with the name it chose, so the line
  // printed below names the real file.
  std::string written = request.output;
  const bool folder = request.output.back() == '/' || std::filesystem::is_directory(request.output);
  if (auto failure = folder ? WriteIntoFolder(request.output, pdf, written) : WriteFile(written, pdf, false))
    return failure;
  out << written << '\n';
  return std::nullopt;
}

}  // namespace

// Reads the request, loads the input and interprets it once; the files and the strike list both
// come from that one printout. Wrong words return the usage status, while a failed read or write
// returns kRenderFailed.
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
           "  --strikes          print the strikes instead (or as well, with -o):\n"
           "                     S page x y, and T page x y TEXT per run of text\n"
           "                     (emphasized text twice, the second 6 units right);\n"
           "                     x in 1/720 in. from the left end of the line, y in\n"
           "                     1/216 in. from the top of the page\n"
           "  Commands the printout does not show are named on standard error.\n"
           "  example: RADIX_PRINTER=\"|radix-tool render - -o prints/\" radix\n";
    return kToolOk;
  }
  RenderRequest request;
  if (auto complaint = ReadRequest(args, request)) return ToolUsageError(err, kCommand, *complaint);
  std::string bytes;
  if (auto failure = ReadInput(request.input, bytes)) {
    err << "radix-tool " << kCommand << ": " << *failure << '\n';
    return kRenderFailed;
  }
  const escp::Printout printout = escp::InterpretStream(bytes, request.interpret);
  // Notes go to standard error, which keeps standard output to file names or strikes that another
  // program can read.
  for (const std::string& note : printout.notes) err << "radix-tool " << kCommand << ": note: " << note << '\n';
  // Many PDF readers show no page longer than 200 inches.
  if (const double length = escp::GeometryOf(printout, false).height; !request.output.empty() && length > 200)
    err << "radix-tool " << kCommand << ": note: the strip is " << static_cast<long long>(length)
        << " inches long; many PDF readers show no page past 200 inches (--page-length 11 cuts it)\n";
  // Names are collected here and not printed at once, because they are shown only if all the
  // writing succeeded and no strike list was asked for. With both -o and --strikes, the files are
  // written but only the strikes are printed.
  std::ostringstream names;
  if (!request.output.empty()) {
    if (auto failure = WriteOutput(request, printout, names)) {
      err << "radix-tool " << kCommand << ": " << *failure << '\n';
      return kRenderFailed;
    }
  }
  if (request.strikes)
    out << escp::StrikeList(printout);
  else
    out << names.str();
  return kToolOk;
}

}  // namespace radix
