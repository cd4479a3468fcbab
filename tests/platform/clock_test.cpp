/*
 * Drives the clock, the scripted keyboard and the console against simulated time, so nothing here
 * depends on the real clock. A FakeClock is handed to both the keyboard and the console, and a
 * HeadlessDisplay counts how often the screen is shown. Date arithmetic is checked beside them
 * with plain DateTime values.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "platform/console.h"

namespace tev {
namespace {

TEST(FakeClock, AdvanceRollsOverMidnightMonthAndYear) {
  FakeClock clock({2026, 12, 31, 23, 59, 59, 500});
  // 59.500 s plus 700 ms is 60.200 s, so the carry runs through minute, hour, day, month and year
  // and leaves 200 ms.
  clock.Advance(700);
  DateTime t = clock.Now();
  EXPECT_EQ(t.year, 2027);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.second, 0);
  EXPECT_EQ(t.millisecond, 200);
  EXPECT_DOUBLE_EQ(SecondsSinceMidnight(t), 0.2);
}

TEST(DaysBetween, CountsCalendarDays) {
  struct Case {
    DateTime from, to;
    std::int64_t days;
  } cases[] = {
      {{2024, 2, 28}, {2024, 3, 1}, 2},      {{2023, 2, 28}, {2023, 3, 1}, 1},
      {{1999, 12, 31}, {2000, 1, 1}, 1},     {{2000, 1, 1}, {1999, 12, 31}, -1},
      {{1980, 1, 1}, {2026, 12, 21}, 17156},
  };
  // 2024 has a 29 February, so 28 February to 1 March is 2 days, against 1 in 2023. Swapped dates
  // give a negative count.
  for (const Case& c : cases) EXPECT_EQ(DaysBetween(c.from, c.to), c.days);
}

TEST(Console, ReadKeyShowsTheScreenAndPollKeyThrottlesIt) {
  FakeClock clock;
  ScriptedKeyboard keys(clock);
  HeadlessDisplay display;
  Console console(display, keys, clock);
  keys.Type("x");
  console.screen().PrintAt(1, 1, "a");
  EXPECT_EQ(console.ReadKey(), "x");
  EXPECT_EQ(display.Shows(), 1);

  // A job drawing progress and testing for a key thousands of times shows
  // the screen only every few dozen milliseconds.
  for (int i = 0; i < 1000; ++i) {
    console.screen().PrintAt(1, 1, "b");
    EXPECT_EQ(console.PollKey(), "");
  }
  // The first 1 is the show already counted after ReadKey; the rest allows one show per interval
  // over 1000 polls, plus one at the edge.
  EXPECT_LE(display.Shows(), 1 + 1000 / Console::kProgressIntervalMs + 1);
  EXPECT_GE(display.Shows(), 2);
}

TEST(ScriptedKeyboard, PlainKeysWaitForAReadAndInterruptsReachTheKeyTest) {
  FakeClock clock;
  ScriptedKeyboard keys(clock);
  keys.Type("a");
  // A wait of 0 is the key test: it leaves the typed key queued for the next read that waits, but
  // hands out an interrupt.
  EXPECT_EQ(keys.NextKey(0), "");
  EXPECT_EQ(keys.NextKey(10), "a");
  keys.Interrupt("q");
  EXPECT_EQ(keys.NextKey(0), "q");
  EXPECT_THROW(keys.NextKey(10), ScriptFinished);
}

}  // namespace
}  // namespace tev
