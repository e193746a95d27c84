#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/tool_call.h"
#include "front/tool_commands.h"

namespace radix {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStartUp = "NonName 2.4.1963.1:3000(55.0000,37.0000)";

class WheelCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() /
                 ("radix_wheel_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }
  std::string Path(const std::string& name) const { return (directory_ / name).string(); }
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path directory_;
};

TEST_F(WheelCommand, RadixToolDrawsEachFormatThroughTheRenderingProgram) {
  const struct {
    const char* name;
    std::string_view starts;
  } cases[] = {{"w.pdf", "%PDF-"}, {"w.png", "\x89PNG"}, {"w.SVG", "<?xml"}};
  for (const auto& k : cases) {
    const std::string command = std::string("'") + RADIX_TOOL_PATH + "' wheel '" + kStartUp + "' --transit-date 25.12.2026 -o '" +
                                Path(k.name) + "' 2>'" + Path("err.txt") + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << Slurp(Path("err.txt"));
    EXPECT_EQ(Slurp(Path(k.name)).substr(0, k.starts.size()), k.starts) << k.name;
  }
  // Nothing but the page is left in the folder (no temporary file).
  int files = 0;
  for (const auto& entry : fs::directory_iterator(directory_)) files += entry.path().filename() != "err.txt";
  EXPECT_EQ(files, 3);
}

TEST_F(WheelCommand, ThePdfsHeaderNamesTheChart) {
  const Result r = Call(RunWheelCommand, {"Иванов 15.6.1990.18:3000(59.5700,30.1900)", "--houses", "1",
                                          "--correction", "4", "-o", Path("w.pdf")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text_path = Path("w.txt");
  ASSERT_EQ(std::system(("pdftotext -enc UTF-8 '" + Path("w.pdf") + "' '" + text_path + "'").c_str()), 0);
  const std::string text = Slurp(text_path);
  for (const char* expected : {"Иванов", "Рождение: 15.06.1990, 18:30 по Гринвичу; местное время 22:30 (Гринвич +4 ч)",
                               "Место: 59°57' с. ш., 30°19' в. д.", "Система домов: ПЛАЦИДУС"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(WheelCommand, WrongWordsAreRefusedWithTheirReason) {
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{kStartUp}, "-o"},
      {{"-o", "w.pdf"}, "missing chart"},
      {{kStartUp, "-o", "w.txt"}, ".pdf, .png or .svg"},
      {{kStartUp, "-o", "-"}, "--format"},
      {{kStartUp, "--transit", kStartUp, "--transit-date", "1.1.2000", "-o", "w.pdf"}, "not both"},
      {{kStartUp, "--transit-date", "31.2.2000", "-o", "w.pdf"}, "--transit-date"},
      {{kStartUp, "--transit-date", "1.1.2000(1,2)", "-o", "w.pdf"}, "--transit-date"},
      {{kStartUp, "--transit", "X 1.13.2000", "-o", "w.pdf"}, "--transit"},
      {{kStartUp, "--width", "10", "-o", "w.png"}, "--width"},
      {{kStartUp, "--correction", "25", "-o", "w.pdf"}, "--correction"},
      {{kStartUp, "--correction", "5.5", "-o", "w.pdf"}, "ambiguous offset \"5.5\": write the minutes as two digits (5:30"},
      {{kStartUp, "--transit-date", "1.1.2000.18.5", "-o", "w.pdf"}, "ambiguous time"},
      {{kStartUp, "--aspects", "42", "-o", "w.pdf"}, "--aspects"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.mentions);
    ExpectComplaint(Call(RunWheelCommand, k.args), k.mentions);
  }
}

TEST_F(WheelCommand, AFolderThatCannotBeWrittenIsSaidAndNothingIsLeft) {
  const Result r = Call(RunWheelCommand, {kStartUp, "-o", Path("no/such/folder/w.pdf")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("w.pdf"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(Path("no")));
}

TEST_F(WheelCommand, StandardOutputTakesThePageWithFormat) {
  const Result r = Call(RunWheelCommand, {kStartUp, "--format", "svg", "-o", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("<svg"), std::string::npos);
}

}  // namespace
}  // namespace radix
