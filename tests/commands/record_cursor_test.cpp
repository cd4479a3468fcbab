// The cursor moves of the full-record editor, cell by cell.
#include "commands/record_cursor.h"

#include <gtest/gtest.h>

#include "commands/record_grid.h"
#include "platform/keyboard.h"

namespace tev {

// Found by argument lookup when a cell is printed in a failure message.
std::ostream& operator<<(std::ostream& out, GridCell cell) {
  return out << "(" << cell.row << ", " << cell.column << ")";
}

namespace {

// Every field's cell and where Up, Down, Left and Right take the cursor from
// it. Home and End go to the user name and the description label from
// anywhere.
struct Moves {
  // Each cell is row, then column. The first entry reads: from row 4 column 3, Up goes to row 17
  // column 25, Down to row 5 column 3, and Left and Right both to column 49 of row 4.
  GridCell from, up, down, left, right;
};

// Up and Down wrap between the first and last rows, Left and Right within a row; in a row with a
// single field those two leave the cursor in place. Up need not undo Down: Down from {15, 12}
// lands on {16, 21}, and Up from there goes to {15, 21}. Each direction therefore needs its own
// entry.
constexpr Moves kMoves[] = {
    {{4, 3}, {17, 25}, {5, 3}, {4, 49}, {4, 49}},
    {{4, 49}, {17, 25}, {5, 3}, {4, 3}, {4, 3}},
    {{5, 3}, {4, 3}, {6, 10}, {5, 3}, {5, 3}},
    {{6, 10}, {5, 3}, {7, 10}, {6, 10}, {6, 10}},
    {{7, 10}, {6, 10}, {8, 10}, {7, 10}, {7, 10}},
    {{8, 10}, {7, 10}, {9, 10}, {8, 10}, {8, 10}},
    {{9, 10}, {8, 10}, {10, 10}, {9, 24}, {9, 24}},
    {{9, 24}, {8, 10}, {10, 24}, {9, 10}, {9, 10}},
    {{10, 10}, {9, 10}, {11, 10}, {10, 24}, {10, 24}},
    {{10, 24}, {9, 24}, {11, 24}, {10, 10}, {10, 10}},
    {{11, 10}, {10, 10}, {13, 12}, {11, 24}, {11, 24}},
    {{11, 24}, {10, 24}, {13, 21}, {11, 10}, {11, 10}},
    {{13, 12}, {11, 10}, {14, 12}, {13, 71}, {13, 21}},
    {{13, 21}, {11, 24}, {14, 21}, {13, 12}, {13, 41}},
    {{13, 41}, {11, 24}, {14, 41}, {13, 21}, {13, 58}},
    {{13, 58}, {11, 24}, {14, 58}, {13, 41}, {13, 71}},
    {{13, 71}, {11, 24}, {14, 71}, {13, 58}, {13, 12}},
    {{14, 12}, {13, 12}, {15, 12}, {14, 71}, {14, 21}},
    {{14, 21}, {13, 21}, {15, 21}, {14, 12}, {14, 41}},
    {{14, 41}, {13, 41}, {15, 39}, {14, 21}, {14, 58}},
    {{14, 58}, {13, 58}, {15, 58}, {14, 41}, {14, 71}},
    {{14, 71}, {13, 71}, {15, 76}, {14, 58}, {14, 12}},
    {{15, 12}, {14, 12}, {16, 21}, {15, 76}, {15, 21}},
    {{15, 21}, {14, 21}, {16, 21}, {15, 12}, {15, 39}},
    {{15, 39}, {14, 41}, {16, 39}, {15, 21}, {15, 58}},
    {{15, 58}, {14, 58}, {16, 58}, {15, 39}, {15, 76}},
    {{15, 76}, {14, 71}, {16, 76}, {15, 58}, {15, 12}},
    {{16, 21}, {15, 21}, {17, 25}, {16, 76}, {16, 39}},
    {{16, 39}, {15, 39}, {17, 25}, {16, 21}, {16, 58}},
    {{16, 58}, {15, 58}, {17, 25}, {16, 39}, {16, 76}},
    {{16, 76}, {15, 76}, {17, 25}, {16, 58}, {16, 21}},
    {{17, 25}, {16, 21}, {4, 3}, {17, 25}, {17, 25}},
};

TEST(MoveCursor, EveryKeyFromEveryField) {
  for (const Moves& m : kMoves) {
    SCOPED_TRACE(::testing::Message() << "from " << m.from);
    EXPECT_EQ(MoveCursor(m.from, scan::kUp), m.up);
    EXPECT_EQ(MoveCursor(m.from, scan::kDown), m.down);
    EXPECT_EQ(MoveCursor(m.from, scan::kLeft), m.left);
    EXPECT_EQ(MoveCursor(m.from, scan::kRight), m.right);
    EXPECT_EQ(MoveCursor(m.from, scan::kHome), (GridCell{4, 3}));
    EXPECT_EQ(MoveCursor(m.from, scan::kEnd), (GridCell{17, 25}));
    // These keys must be refused by IsCursorKey and must also leave the cell as it was, so a
    // caller that passes one on anyway does not lose its place.
    for (int other : {scan::kPgUp, scan::kPgDn, scan::kF1, scan::kIns, scan::kCtrlEnd}) {
      EXPECT_FALSE(IsCursorKey(other));
      EXPECT_EQ(MoveCursor(m.from, other), m.from);
    }
  }
}

// Looks up each listed cell and compares it with the cell stored in the field found, which fails
// if FieldAt answers with a neighbouring field.
TEST(MoveCursor, EveryCellNamesItsOwnField) {
  for (const Moves& m : kMoves) EXPECT_EQ(FieldAt(m.from).cell, m.from) << m.from;
}

}  // namespace
}  // namespace tev
