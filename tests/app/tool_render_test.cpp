/*
 * Runs the render command on small printer streams and checks its status, output, messages and the
 * files it leaves. Most tests call it inside the test process on string streams. The built program
 * is started through a shell where standard input, a descriptor limit or several runs at once are
 * needed. The fixture gives a test its own folder, where streams are saved and results land, and
 * deletes it at the end. In these tests status 0 is a finished run, 1 a failure on input or
 * output, and 2 refused arguments.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "front/tool_commands.h"

namespace radix {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class RenderCommand : public ::testing::Test {
 protected:
  // The process number and the test's name are both in the folder name, so tests running at the
  // same time in separate processes do not share files.
  void SetUp() override {
    directory_ = fs::temp_directory_path() /
                 ("radix_render_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }

  std::string Path(const std::string& name) const { return (directory_ / name).string(); }
  // The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
  // before the path is handed back.
  std::string Save(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  // A file that cannot be opened gives an empty string, so a missing output shows up as a failed
  // comparison in the caller.
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Runs the command in this process. It is handed no input stream, so tests that feed standard
  // input go through Binary instead.
  static Outcome Call(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunRenderCommand(args, out, err);
    return {status, out.str(), err.str()};
  }

  // The built program with `input` on its standard input.
  Outcome Binary(const std::string& input, const std::string& args) const {
    // The input and both outputs lie in the test's folder under fixed names, so a second call in
    // the same test overwrites the first one's. Read the Outcome, not the files, when calling it
    // repeatedly.
    const std::string in = Save("stdin.prn", input);
    // The paths are quoted here, but `args` goes into the shell line as it is, so a caller must
    // quote the paths inside it.
    const std::string command = std::string("'") + RADIX_TOOL_PATH + "' render " + args + " <'" + in + "' >'" +
                                Path("out.txt") + "' 2>'" + Path("err.txt") + "'";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code. A program ended by a signal has no exit
    // code and is reported as -1, which matches no expected status.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(Path("out.txt")), Slurp(Path("err.txt"))};
  }

  fs::path directory_;
};

// ESC K announces 2 + 0 * 256 = 2 columns. The first, 0x81, fires the top and bottom pins, 7 pins
// of 3 units apart, hence y 0 and 21; the second is blank. Two columns of 12 units put the text at
// x 24. The form feed starts page 2, where z stands at 0.
TEST_F(RenderCommand, StrikesListsWhatTheInterpreterPlaced) {
  // The zero bytes are built with explicit lengths, since a plain literal would end at the first
  // one. Counting from 0, the ESC of ESC W is byte 9, as the note says.
  const std::string in = Save("two.prn", "\x1bK\x02" + std::string(1, '\0') + std::string("\x81\x00", 2) + "Ж\f\x1bW\x01z");
  const Outcome r = Call({in, "--strikes", "--page-length", "12", "--top-margin", "0"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The UTF-8 "Ж" is two bytes, each a CP866 character of its own.
  EXPECT_EQ(r.out, "S 1 0 0\nS 1 0 21\nT 1 24 0 ╨Ц\nT 2 0 0 z\n");
  EXPECT_EQ(r.err, "radix-tool render: note: byte 9: ESC W is not rendered; its 3 bytes are skipped\n");
}

TEST_F(RenderCommand, WritesAPdfOrNumberedPngPages) {
  // Two form feeds part the text into three pages.
  const std::string in = Save("pages.prn", "one\ftwo\fthree");
  const Outcome pdf = Call({in, "-o", Path("report.pdf"), "--fanfold"});
  EXPECT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_EQ(pdf.out, Path("report.pdf") + "\n");
  // rfind with position 0 can match at the start alone, so this asks whether the file begins with
  // the PDF signature.
  EXPECT_EQ(Slurp(Path("report.pdf")).rfind("%PDF-", 0), 0u);

  // The ending is recognised in capitals too, and the numbered pages are written with a lower-case
  // .png.
  const Outcome png = Call({in, "-o", Path("page.PNG"), "--dpi", "40"});
  EXPECT_EQ(png.status, 0) << png.err;
  EXPECT_EQ(png.out, Path("page-1.png") + "\n" + Path("page-2.png") + "\n" + Path("page-3.png") + "\n");
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(Slurp(Path("page-" + std::to_string(k) + ".png")).substr(1, 3), "PNG") << k;
  EXPECT_FALSE(fs::exists(Path("page-4.png")));
}

TEST_F(RenderCommand, AFolderGetsANewPdfForEveryRunAndKeepsTheOldOnes) {
  // As the workstation's printer pipe runs it: the stream on standard input.
  const std::string folder = Path("prints") + "/";
  std::vector<std::string> names;
  for (int run = 0; run < 3; ++run) {
    const Outcome r = Binary("report " + std::to_string(run) + "\r\n\f", "- -o '" + folder + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    names.push_back(r.out);
  }
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename().string());
  ASSERT_EQ(files.size(), 3u);
  for (const std::string& name : files) {
    // A name without a suffix has 10 + 1 + 8 + 4 = 23 characters, the shortest allowed; the length
    // test also keeps substr off shorter names.
    EXPECT_EQ(name.size() >= 23 ? name.substr(0, 2) : "", "20") << name;  // 2026-12-23_19-05-12[-2].pdf
    EXPECT_EQ(name.substr(name.size() - 4), ".pdf") << name;
  }
  // Runs this quick can fall in the same second and so share a time stamp; the names must differ
  // all the same.
  EXPECT_NE(names[0], names[1]);
  EXPECT_NE(names[1], names[2]);
}

// Renders started together into one folder (a printer pipe taking reports
// from several workstations) each get a file of their own: a name taken by
// another run between the open and the rename is passed over for the next.
TEST_F(RenderCommand, RendersStartedTogetherIntoOneFolderEachGetTheirOwnFile) {
  std::string stream;
  for (int line = 0; line < 400; ++line) stream += "a line of the state matrix " + std::to_string(line) + "\r\n";
  const std::string in = Save("m.prn", stream);
  const std::string folder = Path("prints") + "/";
  fs::create_directories(folder);
  constexpr int kRuns = 12;
  // The runs go to the background, and `wait` holds the shell until all have ended. The shell's
  // own status says nothing about them, so each run leaves its exit code in an rc file, along with
  // its own out and err files.
  std::string script = "cd '" + directory_.string() + "' && for k in $(seq " + std::to_string(kRuns) + "); do ('" +
                       RADIX_TOOL_PATH + "' render m.prn -o prints/ >out-$k.txt 2>err-$k.txt; echo $? >rc-$k.txt) & done; wait";
  ASSERT_EQ(std::system(script.c_str()), 0);
  std::vector<std::string> named;
  for (int k = 1; k <= kRuns; ++k) {
    const std::string n = std::to_string(k);
    EXPECT_EQ(Slurp(Path("rc-" + n + ".txt")), "0\n") << Slurp(Path("err-" + n + ".txt"));
    named.push_back(Slurp(Path("out-" + n + ".txt")));
  }
  // std::unique finds equal neighbours only, so the names are sorted first.
  std::sort(named.begin(), named.end());
  EXPECT_EQ(std::unique(named.begin(), named.end()), named.end()) << "every run names a file of its own";
  std::size_t pdfs = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Checked once the runs are over: a temporary name not renamed would show here by its ending.
    EXPECT_EQ(entry.path().extension(), ".pdf") << entry.path() << ": no temporary file is left";
    EXPECT_EQ(Slurp(entry.path().string()).rfind("%PDF-", 0), 0u) << entry.path();
    ++pdfs;
  }
  EXPECT_EQ(pdfs, static_cast<std::size_t>(kRuns));
}

// ESC 3 with 216 sets the line feed to 216/216 of an inch, so 201 feeds make 201 inches, just past
// the 200 inches (14400 points) that PDF readers commonly handle. The escape and the digit 3 are
// separate literals, because "\x1b3" would be read as one longer hex number.
TEST_F(RenderCommand, AStripPastWhatPdfReadersShowIsNoted) {
  // 201 lines of one inch on one strip.
  const std::string in = Save("long.prn", "\x1b" "3" + std::string(1, static_cast<char>(216)) + std::string(201, '\n') + "x");
  const Outcome strip = Call({in, "--page-length", "0", "-o", Path("strip.pdf")});
  EXPECT_EQ(strip.status, 0) << strip.err;
  EXPECT_NE(strip.err.find("note: the strip is 201 inches long"), std::string::npos) << strip.err;
  // The same stream cut into pages has no overlong sheet, so nothing is noted.
  const Outcome pages = Call({in, "-o", Path("pages.pdf")});
  EXPECT_EQ(pages.err, "");
}

TEST_F(RenderCommand, ComplainsAboutWrongArguments) {
  const std::string in = Save("x.prn", "x");
  // Each case gives arguments and a part of the message they must raise. 17179869184G is 2^34 *
  // 2^30 = 2^64 bytes, which would wrap to 0 in 64 bits, so the range has to be checked before or
  // during the multiplication.
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{in}, "missing -o"},
      {{in, "-o"}, "missing value after -o"},
      {{in, "-o", Path("out.txt")}, "must end in .pdf or .png"},
      {{in, "-o", Path("a.png"), "--dpi", "5"}, "--dpi takes a whole number from 10 to 1200"},
      {{in, "-o", Path("a.png"), "--dpi", "1e3"}, "--dpi takes"},
      {{in, "--strikes", "--page-length", "13"}, "--page-length takes 11, 12 or 0"},
      {{in, "--strikes", "--paper", "a4"}, "--paper takes auto, narrow or wide"},
      {{in, "--strikes", "--colour"}, "unknown option --colour"},
      {{in, in, "--strikes"}, "more than one input"},
      {{in, "--strikes", "--max-input", "17179869184G"}, "--max-input takes a number of bytes from 1 to 1024G"},
      {{in, "--strikes", "--max-input", "0"}, "--max-input takes a number of bytes"},
  };
  for (const auto& c : cases) {
    const Outcome r = Call(c.args);
    // Refused arguments give 2, where a file that fails to open or read gives 1, so a calling
    // script can tell them apart.
    EXPECT_EQ(r.status, 2) << c.mentions;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
  }
}

// The messages are compared whole: program, path, the step that failed, and the system's reason.
TEST_F(RenderCommand, AFileThatCannotBeReadOrWrittenIsNamedWithTheReason) {
  const Outcome missing = Call({Path("none.prn"), "--strikes"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "radix-tool render: " + Path("none.prn") + ": open: No such file or directory\n");
  // A folder can be opened for reading on Linux, and the failure comes with the first read, so the
  // step named is "read" and not "open".
  const Outcome folder = Call({directory_.string(), "--strikes"});
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, "radix-tool render: " + directory_.string() + ": read: Is a directory\n");
  const std::string in = Save("x.prn", "x");
  // Missing parent folders are not created for a file name, unlike the folder named with a closing
  // slash.
  const Outcome unwritable = Call({in, "-o", Path("no/such/folder/out.pdf")});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err, "radix-tool render: " + Path("no/such/folder/out.pdf") +
                                ": open: No such file or directory\n");
}

// 2K is 2048 bytes. A file's size is known, so the message can give all 3000 bytes; from a pipe it
// can say no more than that the bound was passed.
TEST_F(RenderCommand, TheInputAndThePagesAreBoundedAndADeviceIsRefused) {
  const std::string big = Save("big.prn", std::string(3000, 'x'));
  const Outcome file = Call({big, "--max-input", "2K", "-o", Path("big.pdf")});
  EXPECT_EQ(file.status, 1);
  EXPECT_NE(file.err.find("3000 bytes, more than the 2048 bytes"), std::string::npos) << file.err;
  EXPECT_FALSE(fs::exists(Path("big.pdf")));

  const Outcome piped = Binary(std::string(3000, 'x'), "- --max-input 2000 -o '" + Path("piped.pdf") + "'");
  EXPECT_EQ(piped.status, 1);
  EXPECT_NE(piped.err.find("standard input: more than 2000 bytes"), std::string::npos) << piped.err;

  // /dev/zero never ends, so it is refused for its kind and not by reaching a size limit.
  const Outcome device = Call({"/dev/zero", "-o", Path("zero.pdf")});
  EXPECT_EQ(device.status, 1);
  EXPECT_NE(device.err.find("/dev/zero: read: not a regular file but a device"), std::string::npos) << device.err;
  // An endless standard input ends at the bound.
  const std::string command = std::string("'") + RADIX_TOOL_PATH + "' render - --max-input 1M -o '" + Path("z.pdf") +
                              "' </dev/zero 2>'" + Path("err.txt") + "'";
  EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
  EXPECT_NE(Slurp(Path("err.txt")).find("more than 1048576 bytes"), std::string::npos);
  EXPECT_FALSE(fs::exists(Path("z.pdf")));

  std::string pages;
  for (int k = 0; k < 9; ++k) pages += "x\f";
  // Unlike the input bound, the page bound does not fail the run: pages 1 to 4 of the nine are
  // written, and a note says where it stopped.
  const Outcome bounded = Call({Save("pages.prn", pages), "--max-pages", "4", "--dpi", "10", "-o", Path("p.png")});
  EXPECT_EQ(bounded.status, 0) << bounded.err;
  EXPECT_NE(bounded.err.find("past page 4"), std::string::npos) << bounded.err;
  EXPECT_TRUE(fs::exists(Path("p-4.png")));
  EXPECT_FALSE(fs::exists(Path("p-5.png")));
}

// The limit is set in the shell that std::system starts, so it holds for the program run there and
// leaves the test process alone.
TEST_F(RenderCommand, ALongRunOfPngPagesNeedsNoMoreOpenFilesThanAFew) {
  std::string pages;
  for (int k = 0; k < 60; ++k) pages += "x\f";
  const std::string in = Save("sixty.prn", pages);
  // Fewer descriptors than pages: each page is closed when the next begins.
  const std::string command = "ulimit -n 30 && '" + std::string(RADIX_TOOL_PATH) + "' render '" + in +
                              "' --dpi 10 -o '" + Path("p.png") + "' >/dev/null 2>'" + Path("err.txt") + "'";
  EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << Slurp(Path("err.txt"));
  EXPECT_TRUE(fs::exists(Path("p-60.png")));
}

TEST_F(RenderCommand, AStreamThatPrintsNothingWritesNoFile) {
  // The second stream has line ends, spaces, form feeds and a printer reset, but no mark on paper,
  // so it must count as empty just as the stream of no bytes does.
  for (const std::string& stream : {std::string(), std::string("\r\n\f  \f\x1b@")}) {
    const Outcome r = Call({Save("empty.prn", stream), "-o", Path("empty.pdf")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the stream prints nothing"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(Path("empty.pdf")));
  }
}

// Page 1 could be written without trouble, yet its old file must survive a failure on page 2. A
// page set is therefore replaced as a whole or not at all, and any change to the order of writing
// and renaming has to keep that.
TEST_F(RenderCommand, AFailedRunLeavesTheOldFilesAsTheyWereAndNoPartOfAPageSet) {
  const std::string in = Save("three.prn", "one\ftwo\fthree");
  std::ofstream(Path("set-1.png")) << "old page";
  // A folder where page 2 would go: it is never replaced, so the run fails
  // there, and page 1 stays the old one.
  fs::create_directory(Path("set-2.png"));
  const Outcome r = Call({in, "--dpi", "20", "-o", Path("set.png")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(Path("set-2.png")), std::string::npos) << r.err;
  EXPECT_EQ(Slurp(Path("set-1.png")), "old page");
  EXPECT_FALSE(fs::exists(Path("set-3.png")));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(directory_)) left.push_back(entry.path().filename().string());
  // Directory entries come in no fixed order. The full list is compared, so a leftover temporary
  // file fails the test too.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"set-1.png", "set-2.png", "three.prn"}));

  // A PDF over a link is refused, and the file the link names is kept.
  std::ofstream(Path("victim.txt")) << "keep";
  // Writing through the link would overwrite victim.txt, a file the command line never named.
  fs::create_symlink(Path("victim.txt"), Path("link.pdf"));
  const Outcome linked = Call({in, "-o", Path("link.pdf")});
  EXPECT_EQ(linked.status, 1);
  EXPECT_EQ(Slurp(Path("victim.txt")), "keep");
}

TEST_F(RenderCommand, ANameTooLongOrWithControlCharactersIsAMessageNotACrash) {
  const std::string in = Save("x.prn", "x");
  // Common file systems allow 255 bytes in one name, so 304 fails at the open, and 300 for the
  // folder below likewise.
  const std::string long_name = Path(std::string(300, 'n') + ".pdf");
  const Outcome r = Call({in, "-o", long_name});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("File name too long"), std::string::npos) << r.err;
  const Outcome folder = Call({in, "-o", Path(std::string(300, 'd')) + "/"});
  EXPECT_EQ(folder.status, 1) << folder.err;

  // Printed raw, this name would switch the terminal to red. The message must show the ESC byte as
  // the four visible characters \x1B.
  const Outcome odd = Call({Path("\x1b[31mRED"), "-o", Path("a.pdf")});
  EXPECT_EQ(odd.status, 1);
  EXPECT_EQ(odd.err.find('\x1b'), std::string::npos) << odd.err;
  EXPECT_NE(odd.err.find("\\x1B[31mRED"), std::string::npos) << odd.err;
}

// The progression table is a long run of bit-image lines: on the PDF's
// pages every line stands whole below the top margin, where run on across
// the perforation some are cut in two.
TEST_F(RenderCommand, NoLineOfTheProgressionTableIsCutByAPage) {
  const std::string table = Path("table.prn");
  const std::string make = std::string("'") + RADIX_TOOL_PATH +
                           "' progressions 'NonName 2.4.1963.1:3000(55.0000,37.0000)' -o '" + table + "'";
  ASSERT_EQ(std::system(make.c_str()), 0);
  // Lists the strikes with the extra options and returns how many dots lie above the top margin.
  // The y unit is 1/216 inch, so 54 is a quarter of an inch.
  const auto cut_rows = [&](const std::vector<std::string>& extra) {
    std::vector<std::string> args = {table, "--strikes"};
    args.insert(args.end(), extra.begin(), extra.end());
    const Outcome r = Call(args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    int above_margin = 0, pages = 0, strikes = 0;
    std::string kind;
    // Reads kind, page, x and y, then drops the rest of the line, since a T line goes on with its
    // character.
    for (long long page, x, y; lines >> kind >> page >> x >> y; lines.ignore(1 << 20, '\n')) {
      if (kind != "S") continue;
      ++strikes;
      pages = std::max<int>(pages, static_cast<int>(page));
      above_margin += y < 54;
    }
    // These two keep the zero expected below from being met by a list that is short or empty.
    EXPECT_GE(pages, 2);
    EXPECT_GT(strikes, 10000);
    return above_margin;
  };
  EXPECT_EQ(cut_rows({}), 0);
  // The counter-check: with --cut-lines some dots do fall above the margin, so the count is able
  // to see a cut line.
  EXPECT_GT(cut_rows({"--cut-lines"}), 0);
}

}  // namespace
}  // namespace radix
