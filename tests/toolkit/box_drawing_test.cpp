/*
 * Draws a frame and its shadow on a test screen and reads characters and colours back cell by
 * cell. The four numbers after h.tev are top row, left column, bottom row and right column, so 3,
 * 10, 6, 15 is a box six columns wide and four rows high, with its shadow on column 16 and row 7.
 */
#include "toolkit/box_drawing.h"

#include <gtest/gtest.h>

#include "support/screen_script.h"

namespace tev::testing {
namespace {

TEST(DrawBox, FrameLinesInTheFrameColoursAndTheInsideLeftAlone) {
  Harness h;
  UseScheme(h, kColor1);
  DrawBox(h.tev, 3, 10, 6, 15);
  EXPECT_EQ(h.Text(3, 10, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
  for (int row : {4, 5}) EXPECT_EQ(h.Text(row, 10, 6), "\xB3    \xB3");
  EXPECT_EQ(h.Text(6, 10, 6), "\xC0\xC4\xC4\xC4\xC4\xD9");
  EXPECT_EQ(h.Foreground(4, 15), h.tev.palette.MenuText);
  EXPECT_EQ(h.Background(4, 15), h.tev.palette.BackMenu);
  EXPECT_EQ(h.Background(4, 12), 0);
}

TEST(DrawShadow, CornerPerScheme) {
  struct Case {
    ShadowCorner corner;
    Scheme scheme;
    bool drawn;
  };
  for (const Case& c :
       {Case{ShadowCorner::kNone, kColor1, false}, Case{ShadowCorner::kUnlessMono, kColor1, true},
        Case{ShadowCorner::kUnlessMono, kMono, false}, Case{ShadowCorner::kAlways, kMono, true}}) {
    Harness h;
    UseScheme(h, c.scheme);
    DrawShadow(h.tev, 3, 10, 6, 15, c.corner, ShadowOver::kBackScreen);
    EXPECT_EQ(h.Text(3, 16, 1), c.drawn ? "\xDC" : " ");
    // The shadow is shifted by one cell: its side starts at row 4, one below the box's top, and
    // its bottom edge covers columns 11 to 16, which leaves a blank at both ends of the eight
    // cells read from column 10.
    for (int row = 4; row <= 6; ++row) EXPECT_EQ(h.Text(row, 16, 1), "\xDB");
    EXPECT_EQ(h.Text(7, 10, 8), " " + std::string(6, '\xDF') + " ");
    EXPECT_EQ(h.Foreground(7, 11), h.tev.palette[8]);
  }
}

// Half of the screen behind is black: only Color2 over the screen keeps it.
TEST(DrawShadow, BackgroundOverTheScreenBehind) {
  struct Case {
    Scheme scheme;
    ShadowOver over;
    int over_black;
  };
  for (const Case& c :
       {Case{kColor2, ShadowOver::kScreenBehind, 0}, Case{kColor2, ShadowOver::kBackScreen, 1},
        Case{kColor1, ShadowOver::kScreenBehind, 1}}) {
    Harness h;
    UseScheme(h, c.scheme);
    h.screen().SetColours(7, 1);
    h.screen().Clear();
    h.screen().SetColours(7, 0);
    // Columns 11 to 13 turn black while 14 keeps background 1, so the same shadow edge crosses
    // both.
    h.screen().PrintAt(7, 11, "   ");
    DrawShadow(h.tev, 3, 10, 6, 15, ShadowCorner::kAlways, c.over);
    for (int column = 11; column <= 13; ++column) {
      EXPECT_EQ(h.Background(7, column), c.over_black) << column;
    }
    EXPECT_EQ(h.Background(7, 14), 1);
    EXPECT_EQ(h.Background(3, 16), 1);
  }
}

}  // namespace
}  // namespace tev::testing
