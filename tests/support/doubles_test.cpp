// The doubles of the platform that the tests run the program on.
#include <gtest/gtest.h>

#include "support/fake_clock.h"
#include "support/scripted_keyboard.h"

namespace tev {
namespace {

// 23:59:59.500 plus 700 ms is 86,400,200 ms into the day, which is one whole day and 200 ms, so a
// single step has to carry through day, month and year.
TEST(FakeClock, AdvanceRollsOverMidnightMonthAndYear) {
  FakeClock clock({2026, 12, 31, 23, 59, 59, 500});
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

// A plain key stays queued when the wait is 0, while an interrupt key is returned even then. Once
// both are used up, a waiting read throws.
TEST(ScriptedKeyboard, PlainKeysWaitForAReadAndInterruptsReachTheKeyTest) {
  FakeClock clock;
  ScriptedKeyboard keys(clock);
  keys.Type("a");
  EXPECT_EQ(keys.NextKey(0), "");
  EXPECT_EQ(keys.NextKey(10), "a");
  keys.Interrupt("q");
  EXPECT_EQ(keys.NextKey(0), "q");
  EXPECT_THROW(keys.NextKey(10), ScriptFinished);
}

}  // namespace
}  // namespace tev
