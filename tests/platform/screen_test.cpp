/*
 * Checks the 25 by 80 screen buffer: where printed text lands at its edges and which colours its
 * cells take.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include "support/golden_screen.h"

namespace tev {
namespace {

using testing::ScreenText;

TEST(Screen, PrintsInCurrentColoursAndWrapsAtColumn80) {
  Screen s;
  s.SetColours(14, 1);
  s.PrintAt(3, 78, "abcd");
  EXPECT_EQ(ScreenText(s, 3, 78, 3), "abc");
  EXPECT_EQ(ScreenText(s, 4, 1, 1), "d");
  // The background is the high half of the byte and the foreground the low half: 1 and 14 give
  // 0x1E.
  EXPECT_EQ(s.At(3, 78).attr, 0x1E);
  EXPECT_EQ(s.Row(), 4);
  EXPECT_EQ(s.Column(), 2);
}

TEST(Screen, TextBeyondTheLastRowIsDropped) {
  Screen s;
  s.PrintAt(25, 79, "xyz");
  EXPECT_EQ(ScreenText(s, 25, 79, 2), "xy");
  EXPECT_EQ(ScreenText(s, 1, 1, 1), " ");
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
