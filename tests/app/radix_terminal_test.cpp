// The workstation in a real terminal: radix runs in a tmux pane on a private
// socket; the test reads the pane as text and types keys into it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace {

#ifndef RADIX_PATH
#define RADIX_PATH ""
#endif

std::string Run(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  ::pclose(pipe);
  return out;
}

bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// A tmux server of its own, in a temporary folder that is also the working
// folder of the program; both go at the end.
class TmuxSession {
 public:
  TmuxSession() {
    char pattern[] = "/tmp/radix-e2e-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made != nullptr) dir_ = made;
    socket_ = dir_ + "/tmux.sock";
  }
  ~TmuxSession() {
    std::system((Tmux() + " kill-server >/dev/null 2>&1").c_str());
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::string& Dir() const { return dir_; }
  std::string Tmux() const { return "LC_ALL=C.UTF-8 tmux -u -f /dev/null -S '" + socket_ + "'"; }

  // printer: the RADIX_PRINTER of the program; empty for a file in the folder.
  // environment: more VAR=value words for the program; limits: ulimit
  // words for the shell that starts it. The program's process
  // number is left in the file "pid"; after its end the pane shows its exit
  // status and whether the terminal is back in its normal (cooked) mode.
  bool Start(const std::string& program, const std::string& printer = "", const std::string& environment = "",
             const std::string& limits = "") {
    const std::string destination = printer.empty() ? dir_ + "/printer.out" : printer;
    const std::string shell_limits = limits.empty() ? "" : "ulimit " + limits + "; ";
    const std::string inner = "trap : INT QUIT; cd '" + dir_ + "' && sh -c '" + shell_limits + "echo \\$\\$ >pid; exec env RADIX_PRINTER=\\\"" + destination +
                              "\\\" XDG_CONFIG_HOME=\\\"" + dir_ + "/config\\\" " + environment + " \\\"" + program +
                              "\\\"'; echo RADIX-EXIT=\\$?; stty -a | grep -q -- -icanon && echo TERMINAL=RAW || "
                              "echo TERMINAL=COOKED; exec sleep 120";
    const std::string command = Tmux() + " new-session -d -x 100 -y 30 \"" + inner + "\"" +
                                " \\; set-option -g status off >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }
  std::string Capture() const { return Run(Tmux() + " capture-pane -p -t 0 2>/dev/null"); }
  std::string Display(const std::string& format) const {
    return Run(Tmux() + " display-message -p -t 0 '" + format + "' 2>/dev/null");
  }
  void Keys(const std::string& keys) const { std::system((Tmux() + " send-keys -t 0 " + keys).c_str()); }
  void Resize(int columns, int rows) const {
    std::system((Tmux() + " resize-window -t 0 -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
                 " >/dev/null 2>&1")
                    .c_str());
  }
  // radix started and past its start-up box.
  bool StartAtTheMainScreen(std::string& pane, const std::string& limits = "") {
    if (!Start(RADIX_PATH, "", "", limits) || !WaitFor({"Radix - рабочее место астролога"}, &pane)) return false;
    Keys("Space");
    return WaitFor({"Alt-X-Выход"}, &pane);
  }
  // The program's process number, once it has started.
  long Pid() const {
    std::ifstream in(dir_ + "/pid");
    long pid = 0;
    in >> pid;
    return pid;
  }

  // Polls the pane until it holds every text (bounded: 15 s).
  // Until every one of texts is shown and none of absent: a capture may
  // catch the terminal half-way through drawing a change.
  bool WaitFor(const std::vector<std::string>& texts, std::string* pane = nullptr,
               const std::vector<std::string>& absent = {}) const {
    for (int attempt = 0; attempt < 300; ++attempt) {
      const std::string shown = Capture();
      bool all = true;
      for (const auto& text : texts) all = all && shown.find(text) != std::string::npos;
      for (const auto& text : absent) all = all && shown.find(text) == std::string::npos;
      if (all) {
        if (pane != nullptr) *pane = shown;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (pane != nullptr) *pane = Capture();
    return false;
  }

 private:
  std::string dir_;
  std::string socket_;
};

std::string Line(const std::string& pane, int row) {
  std::size_t start = 0;
  for (int r = 1; r < row; ++r) {
    start = pane.find('\n', start);
    if (start == std::string::npos) return "";
    ++start;
  }
  return pane.substr(start, pane.find('\n', start) - start);
}

TEST(RadixInATerminal, StartUpBoxMainScreenTickingClockAndAltX) {
  const std::string program = RADIX_PATH;
  if (program.empty() || !std::filesystem::exists(program)) GTEST_SKIP() << "radix is not built";
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";

  TmuxSession session;
  ASSERT_FALSE(session.Dir().empty());
  ASSERT_TRUE(session.Start(program));

  std::string pane;
  ASSERT_TRUE(session.WaitFor({"Radix - рабочее место астролога", "Матрица состояния", "╒", "╛"}, &pane)) << pane;
  EXPECT_EQ(pane.find("NonName"), std::string::npos) << "the main screen waits for a key";

  session.Keys("Space");
  ASSERT_TRUE(session.WaitFor({"R NonName 2.4.1963.1:3000(55.0000,37.0000)",
                               "T ТРАНЗИТ 20.11.1991.0:0000(55.0000,37.0000)", "F3-Дата Радикса", "Alt-X-Выход", " мec "},
                              &pane, {"Radix - рабочее"}))
      << pane;
  EXPECT_EQ(pane.find("Radix - рабочее"), std::string::npos) << "the box is gone";
  const std::string first_clock = Line(pane, 2);
  EXPECT_NE(first_clock.find(" мин. "), std::string::npos) << first_clock;

  // The clock ticks: within a few seconds row 2 shows another time.
  bool ticked = false;
  for (int attempt = 0; attempt < 100 && !ticked; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string clock = Line(session.Capture(), 2);
    ticked = !clock.empty() && clock != first_clock && clock.find(" мин. ") != std::string::npos;
  }
  EXPECT_TRUE(ticked) << first_clock;

  session.Keys("M-x");
  ASSERT_TRUE(session.WaitFor({"RADIX-EXIT=0"}, &pane)) << pane;
  EXPECT_EQ(pane.find("NonName"), std::string::npos) << "the workstation's screen is gone";
  EXPECT_EQ(pane.find("Alt-X"), std::string::npos);
  EXPECT_EQ(session.Display("#{alternate_on}"), "0\n") << "the alternate screen is left";
  EXPECT_EQ(session.Display("#{cursor_flag}"), "1\n") << "the cursor is visible again";
}

TEST(RadixInATerminal, APrinterThatCannotBeOpenedDoesNotStopIt) {
  const std::string program = RADIX_PATH;
  if (program.empty() || !std::filesystem::exists(program)) GTEST_SKIP() << "radix is not built";
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";

  TmuxSession session;
  ASSERT_FALSE(session.Dir().empty());
  ASSERT_TRUE(session.Start(program, session.Dir() + "/no such folder/printer"));
  std::string pane;
  ASSERT_TRUE(session.WaitFor({"Radix - рабочее место астролога"}, &pane)) << pane;
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor({"R NonName 2.4.1963.1:3000(55.0000,37.0000)", "Alt-X-Выход"}, &pane)) << pane;
  session.Keys("M-x");
  ASSERT_TRUE(session.WaitFor({"RADIX-EXIT=0"}, &pane)) << pane;
}

bool CanRun(std::string& why) {
  const std::string program = RADIX_PATH;
  if (program.empty() || !std::filesystem::exists(program)) {
    why = "radix is not built";
    return false;
  }
  if (!HaveTmux()) {
    why = "tmux is not installed";
    return false;
  }
  return true;
}

// Every way out gives the terminal back: the signals that end a program
// (those nobody handles specially included) and Ctrl-\, which ends it as
// Ctrl-C does.
TEST(RadixInATerminal, EveryWayOutRestoresTheTerminal) {
  std::string why;
  if (!CanRun(why)) GTEST_SKIP() << why;
  const struct {
    const char* what;
    int signal_number;  // 0: the key
    const char* key;
    const char* status;
  } ways[] = {
      {"SIGUSR1", SIGUSR1, "", "RADIX-EXIT=138"},   {"SIGALRM", SIGALRM, "", "RADIX-EXIT=142"},
      {"SIGPIPE", SIGPIPE, "", "RADIX-EXIT=141"},   {"SIGTERM", SIGTERM, "", "RADIX-EXIT=143"},
      {"SIGRTMIN", SIGRTMIN, "", ""},               {"Ctrl-\\", 0, "'C-\\'", "RADIX-EXIT=130"},
      {"Ctrl-C", 0, "C-c", "RADIX-EXIT=130"},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    TmuxSession session;
    std::string pane;
    ASSERT_TRUE(session.StartAtTheMainScreen(pane)) << pane;
    if (way.signal_number != 0) {
      ASSERT_GT(session.Pid(), 1);
      ASSERT_EQ(::kill(static_cast<pid_t>(session.Pid()), way.signal_number), 0);
    } else {
      session.Keys(way.key);
    }
    ASSERT_TRUE(session.WaitFor({"RADIX-EXIT=", "TERMINAL="}, &pane)) << pane;
    EXPECT_NE(pane.find(way.status), std::string::npos) << pane;
    EXPECT_NE(pane.find("TERMINAL=COOKED"), std::string::npos) << pane;
    EXPECT_EQ(pane.find("Alt-X"), std::string::npos) << pane;
    EXPECT_EQ(session.Display("#{alternate_on}"), "0\n") << "the alternate screen is left";
    EXPECT_EQ(session.Display("#{cursor_flag}"), "1\n") << "the cursor is visible again";
  }
}

// While the terminal is too small only the notice shows and keys do nothing:
// Del does not open the deletion menu behind it.
TEST(RadixInATerminal, KeysDoNothingWhileTheTerminalIsTooSmall) {
  std::string why;
  if (!CanRun(why)) GTEST_SKIP() << why;
  TmuxSession session;
  std::string pane;
  ASSERT_TRUE(session.StartAtTheMainScreen(pane)) << pane;
  session.Resize(60, 20);
  ASSERT_TRUE(session.WaitFor({"Нужен терминал не меньше 80×25", "Alt-X - выход из программы"}, &pane)) << pane;
  session.Keys("DC");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  session.Resize(100, 30);
  ASSERT_TRUE(session.WaitFor({"Alt-X-Выход", "R NonName"}, &pane)) << pane;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  pane = session.Capture();
  EXPECT_EQ(pane.find("ОЧИСТИТЬ"), std::string::npos) << pane;
  session.Keys("M-x");
  ASSERT_TRUE(session.WaitFor({"RADIX-EXIT=0"}, &pane)) << pane;
}

// Under the notice Alt-X still ends the program, whatever window is open:
// on the main screen and over the F7 list.
TEST(RadixInATerminal, AltXUnderTheTooSmallNoticeEndsTheProgram) {
  std::string why;
  if (!CanRun(why)) GTEST_SKIP() << why;
  for (const char* open_first : {"", "F7"}) {
    SCOPED_TRACE(open_first);
    TmuxSession session;
    std::ofstream(session.Dir() + "/FAST.ddd", std::ios::binary) << "Anna 9.7.1950.14:0520(-33.3000,-70.4000)\r\n";
    std::string pane;
    ASSERT_TRUE(session.StartAtTheMainScreen(pane)) << pane;
    if (*open_first != '\0') {
      session.Keys(open_first);
      ASSERT_TRUE(session.WaitFor({"БАЗА ДАННЫХ ИЗ ФАЙЛА"}, &pane)) << pane;
    }
    session.Resize(60, 20);
    ASSERT_TRUE(session.WaitFor({"Alt-X - выход из программы"}, &pane)) << pane;
    session.Keys("M-x");
    ASSERT_TRUE(session.WaitFor({"RADIX-EXIT=0", "TERMINAL=COOKED"}, &pane)) << pane;
  }
}

// A program that refuses to start leaves the folder as it was: no printer
// file, no error log.
TEST(RadixInATerminal, RefusingToStartCreatesNoFile) {
  std::string why;
  if (!CanRun(why)) GTEST_SKIP() << why;
  TmuxSession session;
  ASSERT_TRUE(session.Start(RADIX_PATH, "", "TERM=no-such-terminal"));
  std::string pane;
  ASSERT_TRUE(session.WaitFor({"RADIX-EXIT=1"}, &pane)) << pane;
  ASSERT_TRUE(session.WaitFor({"TERMINAL="}, &pane)) << pane;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(session.Dir()))
    files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"pid", "tmux.sock"}));

  // No terminal at all: the default printer file LPT1.PRN is not made either.
  const std::string plain = session.Dir() + "/plain";
  std::filesystem::create_directories(plain);
  const std::string command = "cd '" + plain + "' && env -u RADIX_PRINTER '" + std::string(RADIX_PATH) +
                              "' </dev/null >/dev/null 2>&1";
  const int raw = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1);
  EXPECT_TRUE(std::filesystem::is_empty(plain));
}

// A natal chart typed on F3 as a person types it, appended with Alt-F7 to a
// database file whose last line has no end, and brought back with F7; the
// file then holds the CP866 line after a CR LF that ends the old last line.
TEST(RadixInATerminal, ANatalChartTypedAppendedAndBroughtBack) {
  std::string why;
  if (!CanRun(why)) GTEST_SKIP() << why;
  TmuxSession session;
  const std::string file = session.Dir() + "/FAST.ddd";
  const std::string anna = "Anna 9.7.1950.14:0520(-33.3000,-70.4000)";
  std::ofstream(file, std::ios::binary) << anna;
  std::string pane;
  ASSERT_TRUE(session.StartAtTheMainScreen(pane)) << pane;

  session.Keys("F3");
  ASSERT_TRUE(session.WaitFor({"Натальная дата"}, &pane)) << pane;
  for (const char* field : {"Иван_Петров", "1975", "6", "15", "14.3000", "59.5700", "30.1900"}) {
    session.Keys(std::string("-l '") + field + "'");
    session.Keys("Enter");
  }
  session.Keys("Escape");
  // 14:30 local is 11:30 Greenwich with the correction of 3 hours.
  const std::string typed = "Иван_Петров 15.6.1975.11:3000(59.5700,30.1900)";
  ASSERT_TRUE(session.WaitFor({"R " + typed}, &pane)) << pane;

  session.Keys("M-F7");
  ASSERT_TRUE(session.WaitFor({"ЗАНЕСЕНА ЗАПИСЬ"}, &pane)) << pane;
  session.Keys("Space");
  const std::string cp866_typed = "\x88\xA2\xA0\xAD_\x8F\xA5\xE2\xE0\xAE\xA2 15.6.1975.11:3000(59.5700,30.1900)";
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes, anna + "\r\n" + cp866_typed + "\r\n");

  // Anna into place 1, then the typed chart back from the file's second line
  // (the list starts on the line picked last).
  session.Keys("F7");
  ASSERT_TRUE(session.WaitFor({"═БАЗА", anna}, &pane)) << pane;
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor({"ПОМЕСТИЬ ЗАПИСЬ НА 1-Е МЕСТО"}, &pane)) << pane;
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor({"R " + anna}, &pane)) << pane;
  session.Keys("F7");
  ASSERT_TRUE(session.WaitFor({"═БАЗА"}, &pane)) << pane;
  session.Keys("Down");
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor({"ПОМЕСТИЬ ЗАПИСЬ НА 1-Е МЕСТО"}, &pane)) << pane;
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor({"R " + typed}, &pane, {"ПОМЕСТИЬ"})) << pane;
  EXPECT_EQ(pane.find("ПОМЕСТИЬ"), std::string::npos) << "the menu is gone";

  session.Keys("M-x");
  ASSERT_TRUE(session.WaitFor({"RADIX-EXIT=0"}, &pane)) << pane;
}

// With a file-size limit (ulimit -f) the append that would pass it fails
// like a full disk: the program is not killed, says why, and the file is put
// back as it was (no "NonName " fragment left for the next append to glue).
TEST(RadixInATerminal, AnAppendPastTheFileSizeLimitIsUndoneAndTheProgramGoesOn) {
  std::string why;
  if (!CanRun(why)) GTEST_SKIP() << why;
  TmuxSession session;
  const std::string file = session.Dir() + "/FAST.ddd";
  std::string before;
  while (before.size() < 980) before += "Anna 9.7.1950.14:0520(-33.3000,-70.4000)\r\n";
  std::ofstream(file, std::ios::binary) << before;
  std::string pane;
  ASSERT_TRUE(session.StartAtTheMainScreen(pane, "-f 2")) << pane;  // 1024 bytes

  session.Keys("M-F7");
  ASSERT_TRUE(session.WaitFor({"FAST.ddd: запись: файл слишком велик"}, &pane)) << pane;
  EXPECT_EQ(pane.find("ЗАНЕСЕНА ЗАПИСЬ"), std::string::npos) << pane;
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
  session.Keys("Space");
  ASSERT_TRUE(session.WaitFor({"Alt-X-Выход"}, &pane, {"файл слишком велик"})) << pane;
  session.Keys("M-x");
  ASSERT_TRUE(session.WaitFor({"RADIX-EXIT=0"}, &pane)) << pane;
}

}  // namespace
