/*
 * Prints into a Screen and reads the cells back, checking how text wraps, what falls off the end
 * and which colours a cell gets.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

namespace tev {
namespace {

TEST(Screen, PrintsInCurrentColoursAndWrapsAtColumn80) {
  Screen s;
  s.SetColours(14, 1);
  s.PrintAt(3, 78, "abcd");
  EXPECT_EQ(s.Text(3, 78, 3), "abc");
  EXPECT_EQ(s.Text(4, 1, 1), "d");
  // The background fills the high four bits: 1 * 16 + 14 = 0x1E.
  EXPECT_EQ(s.At(3, 78).attr, 0x1E);
  EXPECT_EQ(s.Row(), 4);
  EXPECT_EQ(s.Column(), 2);
}

TEST(Screen, TextBeyondTheLastRowIsDropped) {
  Screen s;
  s.PrintAt(25, 79, "xyz");
  EXPECT_EQ(s.Text(25, 79, 2), "xy");
  EXPECT_EQ(s.Text(1, 1, 1), " ");
}

TEST(Screen, ClearFillsWithTheCurrentBackground) {
  Screen s;
  s.SetColours(7, 4);
  s.Clear();
  EXPECT_EQ(s.At(25, 80).attr, 0x47);
  EXPECT_EQ(s.At(25, 80).ch, ' ');
}

}  // namespace
}  // namespace tev
