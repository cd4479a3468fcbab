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
  EXPECT_LE(display.Shows(), 1 + 1000 / Console::kProgressIntervalMs + 1);
  EXPECT_GE(display.Shows(), 2);
}

}  // namespace
}  // namespace tev
