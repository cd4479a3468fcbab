/*
 * Moves a PickCursor through lists of items and checks that selection, window top and row stay in
 * step: the selected item is the top plus the row.
 */
#include "toolkit/pick_cursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace tev {
namespace {

// Selecting an item moves the window only when the item lies outside it.
TEST(PickCursor, SelectKeepsTheWindowWhenTheItemIsInIt) {
  struct Step {
    int index;
    int top;
    int row;
  };
  struct Case {
    const char* name;
    int last;
    std::vector<Step> steps;
  } cases[] = {
      {"inside the first window", 14, {{5, 0, 5}, {11, 0, 11}}},
      {"past the window: as near the first row as a full window allows",
       14,
       {{14, 3, 11}, {12, 3, 9}}},
      {"above the window: on the first row", 14, {{14, 3, 11}, {1, 1, 0}, {12, 1, 11}}},
      {"a list without scrolling never moves", 6, {{6, 0, 6}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    // One cursor serves a whole case, because each step starts from the window the last one left.
    // Rows run from 0 to 11, so item 14 needs top 3; after item 1 sets top 1, item 12 still fits
    // on row 11.
    PickCursor cursor(c.last, 11, 0);
    for (const Step& step : c.steps) {
      cursor.Select(step.index);
      EXPECT_EQ(cursor.selection(), step.index) << c.name;
      EXPECT_EQ(cursor.top(), step.top) << c.name << ", item " << step.index;
      EXPECT_EQ(cursor.row(), step.row) << c.name << ", item " << step.index;
    }
  }
}

}  // namespace
}  // namespace tev
