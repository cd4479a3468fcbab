/*
 * Pins the fixed part of the record screen: box lines, labels, title and command lines, with their
 * places and colours. The region test draws over a marker and compares sets of cells, taking the
 * full frame as its reference. The other tests draw on a sample state and read single cells back
 * by row and column, both counted from 1. The sample state has to be filled in before a drawing,
 * since it sets the scheme whose palette the frame uses.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/record_screen.h"
#include "support/changed_cells.h"
#include "support/harness.h"
#include "support/record_frame_text.h"
#include "support/sample_state.h"

namespace tev {
namespace {

using testing::CellSet;
using testing::ChangedCells;
using testing::FillSampleState;
using testing::Harness;
using testing::PaintMarker;

CellSet FrameCells(Tev& tev, FrameRegion region) {
  // The marker has to be painted anew before each drawing, or cells from the previous one would
  // count as drawn.
  PaintMarker(tev.screen);
  DrawFrame(tev, region);
  return ChangedCells(tev.screen);
}

// The box lines and the "Description:" inset of row 17.
bool IsBoxCell(int row, int column) {
  // Besides the full-width rows and the two sides, column 59 divides the description from the
  // flags from row 18 down, and the line of row 21 stops at that divider.
  return row == 1 || row == 3 || row == 12 || row == 17 || row == 24 || column == 1 ||
         column == 80 || (row >= 18 && column == 59) || (row == 21 && column <= 59);
}

TEST(DrawFrame, EachRegionRedrawsExactlyItsRows) {
  Harness h;
  FillSampleState(h.tev, kColor1);
  using R = FrameRegion;
  const CellSet everything = FrameCells(h.tev, R::kAll);
  struct Case {
    FrameRegion region;
    int first_row, last_row;
  } cases[] = {
      {R::kCommandLines, 22, 23}, {R::kTitle, 2, 5},      {R::kRows6To9, 6, 9},
      {R::kRows6To11, 6, 11},     {R::kRows6To15, 6, 15}, {R::kRows6To20, 6, 20},
      {R::kRowsFrom6, 6, 23},     {R::kRows9To16, 9, 16}, {R::kCounters, 13, 16},
  };
  for (const Case& c : cases) {
    CellSet expected;
    for (auto [row, column] : everything) {
      // The expectation is the full frame cut to the region's rows, without box cells. For
      // kRows6To15 that keeps rows 6 to 11 and 13 to 15, as row 12 is a box line that only the
      // full drawing writes.
      if (!IsBoxCell(row, column) && row >= c.first_row && row <= c.last_row) {
        expected.insert({row, column});
      }
    }
    EXPECT_EQ(FrameCells(h.tev, c.region), expected) << "region " << static_cast<int>(c.region);
  }
  // A value outside the enum draws the whole frame, as kAll does.
  for (int code : {-1, 13, 99}) {
    EXPECT_EQ(FrameCells(h.tev, static_cast<FrameRegion>(code)), everything) << code;
  }
}

TEST(DrawFrame, BoxLinesFollowTheLayout) {
  Harness h;
  FillSampleState(h.tev, kColor1);
  DrawFrame(h.tev, FrameRegion::kAll);
  for (const testing::FrameLine& line : testing::RecordFrameLines()) {
    EXPECT_EQ(h.Text(line.row, line.column, static_cast<int>(line.text.size())), line.text)
        << "row " << line.row;
  }
  // The tee where the divider between description and flags leaves the line of row 17.
  EXPECT_EQ(h.Text(17, 59, 1), "\xC2");
  for (int row : {2, 4, 11, 13, 16, 18, 23}) {
    EXPECT_EQ(h.Text(row, 1, 1), "\xB3") << row;
    EXPECT_EQ(h.Text(row, 80, 1), "\xB3") << row;
  }
  // The line of row 21 ends at column 59, so the right side runs past it as a plain vertical;
  // column 59 itself is left out of the loop below for that row.
  EXPECT_EQ(h.Text(21, 80, 1), "\xB3");
  for (int row : {18, 20, 22, 23}) EXPECT_EQ(h.Text(row, 59, 1), "\xB3") << row;
  EXPECT_EQ(h.Foreground(24, 40), h.tev.palette.LabelText);
  EXPECT_EQ(h.Background(24, 40), h.tev.palette.BackScreen);
}

TEST(DrawFrame, TitleRowPlacesTheRecordNumbersAt63And72) {
  Harness h;
  FillSampleState(h.tev, kColor2);
  DrawFrame(h.tev, FrameRegion::kTitle);
  EXPECT_EQ(h.Text(2, 3, 15), std::string("  TEV   ") + kVersionText);
  EXPECT_EQ(h.Text(2, 29, 1), "\xF9");
  EXPECT_EQ(h.Text(2, 32, 19), "Tevaros User Editor");
  EXPECT_EQ(h.Text(2, 53, 1), "\xF9");
  EXPECT_EQ(h.Text(2, 56, 6), "Record");
  // The frame leaves the number places blank, columns 62 to 68 here and 72 to 78 below; DrawRecord
  // puts the digits in.
  EXPECT_EQ(h.Text(2, 62, 7), std::string(7, ' '));
  EXPECT_EQ(h.Text(2, 69, 3), "of ");
  EXPECT_EQ(h.Text(2, 72, 7), std::string(7, ' '));
  // Color2 puts the title on the input background; the other schemes do not.
  EXPECT_EQ(h.Background(2, 3), h.tev.palette.BackInput);
  EXPECT_EQ(h.Background(2, 78), h.tev.palette.BackInput);
  FillSampleState(h.tev, kColor1);
  DrawFrame(h.tev, FrameRegion::kTitle);
  EXPECT_EQ(h.Background(2, 40), h.tev.palette.BackScreen);
  EXPECT_EQ(h.Foreground(2, 40), h.tev.palette.LabelText);
}

TEST(DrawFrame, HotPartsOfLabelsInPaletteColour11) {
  Harness h;
  FillSampleState(h.tev, kColor1);
  DrawFrame(h.tev, FrameRegion::kAll);
  struct Case {
    int row, column;
    const char* text;
    // Columns are counted on the screen, not within the text: "  PassWd:" starts at 39, so its hot
    // W stands at 45.
    int hot_from, hot_width;
  } cases[] = {
      {4, 39, "  PassWd:", 45, 1},         {6, 39, "  Access: ", 39, 3},
      {6, 61, "    Lang: ", 61, 5},        {8, 39, " FilARea: ", 44, 1},
      {9, 32, "        MsgARea: ", 44, 1}, {10, 40, "EXpire:  ", 41, 1},
      {11, 40, "Keys:  ", 40, 1},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    EXPECT_EQ(h.Text(c.row, c.column, static_cast<int>(text.size())), text);
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
      const int column = c.column + i;
      // Each cell of the label is checked, so a hot part that is one column too wide or too narrow
      // fails as well.
      const bool hot = column >= c.hot_from && column < c.hot_from + c.hot_width;
      EXPECT_EQ(h.Foreground(c.row, column), hot ? 11 : h.tev.palette.LabelText)
          << c.text << " column " << column;
    }
  }
}

TEST(DrawFrame, CommandLinesUseFixedColoursPerScheme) {
  struct Case {
    Scheme scheme;
    // Colour numbers are written out here because these two lines do not follow the palette roles
    // of the other labels.
    int word, hot, background;
  } cases[] = {{kMono, 7, 15, 0}, {kColor1, 14, 11, 1}, {kColor2, 0, 4, 7}};
  for (const Case& c : cases) {
    Harness h;
    FillSampleState(h.tev, c.scheme);
    DrawFrame(h.tev, FrameRegion::kCommandLines);
    EXPECT_EQ(h.Text(22, 3, 55), "Access ARea Comp Del Edit EXp Flags Goto Help Jump Keys");
    EXPECT_EQ(h.Text(23, 3, 55), "Lang LIst Nulls Perm PWord Search Tran Vid    F1 = Help");
    // The hot letters: "A" of Access, "R" of ARea, "F1"; the rest is words.
    struct Spot {
      int row, column;
      bool hot;
    } spots[] = {{22, 3, true},  {22, 4, false}, {22, 10, false}, {22, 11, true},
                 {23, 49, true}, {23, 50, true}, {23, 51, false}, {23, 53, false}};
    // "ARea" starts at column 10, so its hot R is at 11. The spots at 51 and 53 are the blanks
    // around the equals sign, which carry the word colour too.
    for (auto [row, column, hot] : spots) {
      EXPECT_EQ(h.Foreground(row, column), hot ? c.hot : c.word)
          << "scheme " << c.scheme << " " << row << "," << column;
      EXPECT_EQ(h.Background(row, column), c.background);
    }
  }
}

TEST(DrawFrame, CounterAndFlagLabelsInTheirRoles) {
  Harness h;
  FillSampleState(h.tev, kColor1);
  DrawFrame(h.tev, FrameRegion::kAll);
  // The label is 18 cells long and ends at column 20, right before the date value at column 21.
  EXPECT_EQ(h.Text(16, 3, 18), "LastFileScanDate: ");
  EXPECT_EQ(h.Foreground(16, 3), h.tev.palette.CounterLabel);
  EXPECT_EQ(h.Text(23, 71, 6), "UsdMx:");
  EXPECT_EQ(h.Foreground(23, 71), h.tev.palette.FlagLabel);
  EXPECT_EQ(h.Foreground(23, 61), h.tev.palette.FlagLabel);
}

}  // namespace
}  // namespace tev
