/*
 * Checks a terminal that runs on scripted keys and a virtual clock, and the console placed on top
 * of it. Time moves only when Sleep is called or when ReadKey must wait for a key that is not yet
 * due, so the results do not depend on real time. The console tests follow data both ways: screen
 * changes reach the terminal through Flush or just before a key is read, and keys come back either
 * from the terminal or through a replaceable key source.
 */
#include "kit/scripted_terminal.h"

#include <gtest/gtest.h>

#include "base/cp866.h"
#include "kit/console.h"
#include "kit/keys.h"

namespace radix::kit {
namespace {

TEST(ScriptedTerminalKeys, DelayedKeysWaitForVirtualTime) {
  ScriptedTerminal terminal;
  terminal.PushKey(keys::kF1);
  // The delay counts from the moment the previous key is read, not from the push: F2 is due at
  // 100, and F3 50 ms after F2 is read, at 150.
  terminal.PushKey(keys::kF2, 100);
  terminal.PushKey(keys::kF3, 50);
  EXPECT_TRUE(terminal.KeyWaiting());
  EXPECT_EQ(terminal.ReadKey(), keys::kF1);
  // F2 is due 100 ms after F1 was read.
  EXPECT_FALSE(terminal.KeyWaiting());
  terminal.Sleep(99);
  EXPECT_FALSE(terminal.KeyWaiting());
  terminal.Sleep(1);
  EXPECT_TRUE(terminal.KeyWaiting());
  EXPECT_EQ(terminal.ReadKey(), keys::kF2);
  EXPECT_EQ(terminal.Milliseconds(), 100);
  // Reading a key that is not due yet takes the virtual time it needs.
  EXPECT_FALSE(terminal.KeyWaiting());
  EXPECT_EQ(terminal.ReadKey(), keys::kF3);
  EXPECT_EQ(terminal.Milliseconds(), 150);
  // Only Sleep calls count here, 99 + 1. The 50 ms that ReadKey skipped to reach F3 show in
  // Milliseconds alone.
  EXPECT_EQ(terminal.SleptMilliseconds(), 100);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
}

TEST(ScriptedTerminalKeys, TextBecomesCharacterKeys) {
  ScriptedTerminal terminal;
  terminal.PushText("aЯ"_cp);
  EXPECT_EQ(CharOf(terminal.ReadKey()), 'a');
  // Keys carry the CP866 byte, and 0x9F is the code of Я there, not its Unicode value.
  EXPECT_EQ(CharOf(terminal.ReadKey()), 0x9F);
}

TEST(ScriptedTerminalKeys, AnExhaustedScriptNeverHangs) {
  {
    ScriptedTerminal terminal;
    // With no fallback key set, the first read past the script throws instead of waiting.
    EXPECT_THROW(terminal.ReadKey(), ScriptExhausted);
  }
  {
    ScriptedTerminal terminal;
    // The fallback key is handed out repeatedly, so a program can leave by its normal exit. The
    // number of such reads is limited too, and the loop below has its own bound so that the test
    // ends in either case.
    terminal.SetExhaustedKey(keys::kAltX);
    EXPECT_EQ(terminal.ReadKey(), keys::kAltX);
    EXPECT_EQ(terminal.ReadKey(), keys::kAltX);
    // A program that ignores the key and reads on is stopped as well.
    EXPECT_THROW(
        {
          for (int i = 0; i < 100000; ++i) terminal.ReadKey();
        },
        ScriptExhausted);
  }
  {
    ScriptedTerminal terminal;
    // Covers a program that only polls and never reads. Fifty polls that find nothing, each
    // followed by 10 ms of sleep, bring the clock to 500 before the exception.
    terminal.SetIdlePollLimit(50);
    EXPECT_THROW(
        {
          while (!terminal.KeyWaiting()) terminal.Sleep(10);
        },
        ScriptExhausted);
    EXPECT_EQ(terminal.Milliseconds(), 500);
  }
}

struct ClockCase {
  LocalDateTime start;
  long long advance_ms;
  LocalDateTime expected;
};

class ScriptedTerminalClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ScriptedTerminalClock, NowFollowsVirtualTime) {
  const ClockCase& c = GetParam();
  ScriptedTerminal terminal;
  terminal.SetStartTime(c.start);
  // The step must fit an int, and 366 days are 31,622,400,000 ms, so the time is slept in pieces
  // of at most 2^30 ms, 30 of them for that case. With an advance of 0 the loop does not run.
  for (long long left = c.advance_ms; left > 0;) {
    int step = static_cast<int>(std::min<long long>(left, 1 << 30));
    terminal.Sleep(step);
    left -= step;
  }
  LocalDateTime now = terminal.Now();
  EXPECT_EQ(now.year, c.expected.year);
  EXPECT_EQ(now.month, c.expected.month);
  EXPECT_EQ(now.day, c.expected.day);
  EXPECT_EQ(now.hour, c.expected.hour);
  EXPECT_EQ(now.minute, c.expected.minute);
  EXPECT_EQ(now.second, c.expected.second);
}

// The pair 999 and 1000 shows that part seconds are cut off, not rounded. The next cases carry
// into the hour and across the year. 2000 has a 29 February and 1900 has none, by the Gregorian
// century rule, and the leap year 2024 needs 366 days to reach the next 1 January.
INSTANTIATE_TEST_SUITE_P(
    Clock, ScriptedTerminalClock,
    ::testing::Values(ClockCase{{1995, 5, 7, 9, 5, 7}, 0, {1995, 5, 7, 9, 5, 7}},
                      ClockCase{{1995, 5, 7, 9, 5, 7}, 999, {1995, 5, 7, 9, 5, 7}},
                      ClockCase{{1995, 5, 7, 9, 5, 7}, 1000, {1995, 5, 7, 9, 5, 8}},
                      ClockCase{{1995, 5, 7, 9, 59, 59}, 1000, {1995, 5, 7, 10, 0, 0}},
                      ClockCase{{1999, 12, 31, 23, 59, 59}, 1000, {2000, 1, 1, 0, 0, 0}},
                      ClockCase{{2000, 2, 28, 23, 0, 0}, 3600000, {2000, 2, 29, 0, 0, 0}},
                      ClockCase{{1900, 2, 28, 23, 0, 0}, 3600000, {1900, 3, 1, 0, 0, 0}},
                      ClockCase{{2024, 1, 1, 0, 0, 0}, 366LL * 86400000, {2025, 1, 1, 0, 0, 0}}));

TEST(ScriptedTerminalClock, SetNowTakesEffectFromThatMoment) {
  ScriptedTerminal terminal;
  terminal.Sleep(5000);
  // The 5 seconds slept before this call do not count towards the new time; the 61 seconds after
  // it give 14:01:01.
  terminal.SetNow({2026, 12, 22, 14, 0, 0});
  terminal.Sleep(61000);
  LocalDateTime now = terminal.Now();
  EXPECT_EQ(now.minute, 1);
  EXPECT_EQ(now.second, 1);
  EXPECT_EQ(now.hour, 14);
}

// As on the real terminal a tone takes no time: only the Sleep moves the
// clock.
TEST(ScriptedTerminalTones, AreRecordedAndTakeNoTime) {
  ScriptedTerminal terminal;
  terminal.Tone(300, 150);
  terminal.Sleep(10);
  terminal.Tone(450, 150);
  ASSERT_EQ(terminal.Tones().size(), 2u);
  // The third number is the virtual time at which the tone began. The second tone starts at 10,
  // not 160, because the first one's 150 ms are not added.
  EXPECT_EQ(terminal.Tones()[0], (RecordedTone{300, 150, 0}));
  EXPECT_EQ(terminal.Tones()[1], (RecordedTone{450, 150, 10}));
  EXPECT_EQ(terminal.Milliseconds(), 10);
}

TEST(ConsoleTest, FlushShowsOnlyChangesAndReadKeyFlushesFirst) {
  ScriptedTerminal terminal;
  Console console(terminal);
  console.Flush();
  // The first Flush shows the screen even though nothing has been written yet.
  EXPECT_EQ(terminal.ShowCount(), 1);
  console.Flush();
  EXPECT_EQ(terminal.ShowCount(), 1);  // nothing changed
  console.screen().WriteAt(3, 2, "Радикс"_cp, 0x1F);
  console.screen().SetCursor(10, 12);
  terminal.PushKey(keys::kEnter);
  // The text and cursor set above have not been flushed by hand; the read must show them before it
  // takes the key.
  EXPECT_EQ(console.ReadKey(), keys::kEnter);
  EXPECT_EQ(terminal.ShowCount(), 2);
  // Entry 1 is screen row 2. The text starts at column 3, hence the two blanks, and its attributes
  // start at digit 2 * 2 = 4.
  EXPECT_EQ(terminal.ShownText()[1], "  Радикс");
  EXPECT_EQ(terminal.ShownAttributes()[1].substr(4, 4), "1F1F");
  EXPECT_EQ(terminal.ShownCursor().column, 10);
  EXPECT_EQ(terminal.ShownCursor().row, 12);
  console.screen().SetCursorVisible(false);
  console.Flush();
  EXPECT_EQ(terminal.ShowCount(), 3);  // the cursor alone counts as a change
  EXPECT_FALSE(terminal.ShownCursor().visible);
}

TEST(ConsoleTest, KeySourceIsReplaceableAndTheTerminalStaysReachable) {
  ScriptedTerminal terminal;
  Console console(terminal);
  terminal.PushKeys({keys::kF1, keys::kF2, keys::kF3});
  int calls = 0;
  console.SetKeySource([&] {
    ++calls;
    // A polling source: waits with delays, then reads past itself.
    while (!console.KeyWaiting()) console.Delay(10);
    // ReadTerminalKey bypasses the source. Calling ReadKey here would lead back into this same
    // function without end.
    return console.ReadTerminalKey();
  });
  EXPECT_TRUE(console.HasKeySource());
  EXPECT_EQ(console.ReadKey(), keys::kF1);
  EXPECT_EQ(calls, 1);
  // A direct read takes the next scripted key while a source is set, and the call count stays at
  // 1.
  EXPECT_EQ(console.ReadTerminalKey(), keys::kF2);
  EXPECT_EQ(calls, 1);
  // An empty function removes the source, and ReadKey goes back to the terminal.
  console.SetKeySource({});
  EXPECT_FALSE(console.HasKeySource());
  EXPECT_EQ(console.ReadKey(), keys::kF3);
  EXPECT_EQ(calls, 1);
  console.Tone(600, 150);
  console.Delay(20);
  EXPECT_EQ(terminal.Tones().size(), 1u);
  EXPECT_EQ(terminal.Milliseconds(), 20);  // the tone takes no time
}

}  // namespace
}  // namespace radix::kit
