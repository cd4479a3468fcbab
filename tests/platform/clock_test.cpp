#include "platform/clock.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "support/headless_display.h"
#include "support/scripted_keyboard.h"

namespace tev {
namespace {

// The difference of two day numbers is the whole days between the dates.
TEST(DayNumber, CountsCalendarDays) {
  struct Case {
    DateTime from, to;
    std::int64_t days;
  } cases[] = {
      {{2024, 2, 28}, {2024, 3, 1}, 2},      {{2023, 2, 28}, {2023, 3, 1}, 1},
      {{1999, 12, 31}, {2000, 1, 1}, 1},     {{2000, 1, 1}, {1999, 12, 31}, -1},
      {{1980, 1, 1}, {2026, 12, 21}, 17156},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayNumber(c.to.year, c.to.month, c.to.day) -
                  DayNumber(c.from.year, c.from.month, c.from.day),
              c.days);
  }
}

// The dates a stamp or the clock can give, those no calendar has included:
// a stamp's day holds 0-31 and its month 0-15.
TEST(DayNumber, CountsEveryDateAStampOrTheClockGives) {
  struct Case {
    int year, month, day;
    std::int64_t number;
    const char* what;
  } cases[] = {
      {1970, 1, 1, 0, "the count's first day"},
      {1969, 12, 31, -1, "before it"},
      {1980, 1, 1, 3652, "a stamp's first day"},
      {1979, 12, 31, 3651, "the clock before 1980"},
      {1900, 3, 1, -25508, "1900 has no 29 February"},
      {1600, 2, 29, -135081, "1600 has one"},
      {2000, 2, 29, 11016, "so has 2000"},
      {2026, 12, 21, 20808, "the fake clock's day"},
      {2026, 2, 31, 20515, "31/02 is 3 March"},
      {2024, 2, 31, 19784, "in a leap year 2 March"},
      {2026, 3, 0, 20512, "day 0 is the day before the 1st"},
      {1980, 0, 0, 3620, "month 0, day 0: 30 November 1979"},
      {2026, 0, 15, 20437, "month 0 is the December before"},
      {2026, 13, 1, 20819, "month 13 the next January"},
      {2026, 14, 29, 20878, "month 14 the next February: 1 March 2027"},
      {2026, 15, 1, 20880, "month 15: 3 March 2027"},
      {2027, 15, 1, 21245, "after a 29 February: 2 March 2028"},
      {2107, 15, 31, 50494, "the last a stamp holds: 1 April 2108"},
  };
  for (const Case& c : cases) EXPECT_EQ(DayNumber(c.year, c.month, c.day), c.number) << c.what;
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

}  // namespace
}  // namespace tev
