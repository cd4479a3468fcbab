/*
 * Fills the screen with one marker attribute, then finds what was drawn by comparing every cell
 * with it.
 */
#include "support/changed_cells.h"

namespace tev::testing {

namespace {
constexpr int kMarkerForeground = 13, kMarkerBackground = 5;
}  // namespace

void PaintMarker(Screen& screen) {
  screen.SetColours(kMarkerForeground, kMarkerBackground);
  screen.Clear();
}

CellSet ChangedCells(const Screen& screen) {
  // 13 | 5 << 4 is 0x5D; a blank drawn in that attribute counts as unchanged.
  const Cell marker{' ', kMarkerForeground | kMarkerBackground << 4};
  CellSet changed;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (!(screen.At(row, column) == marker)) changed.insert({row, column});
    }
  }
  return changed;
}

}  // namespace tev::testing
