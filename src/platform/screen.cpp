/*
 * Keeps the text screen's cells, cursor and current colours as drawing calls change them.
 */
#include "platform/screen.h"

#include <algorithm>

namespace tev {

void Screen::SetColours(int foreground, int background) {
  attr_ = static_cast<std::uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4));
}

void Screen::MoveTo(int row, int column) {
  // Row 26 is allowed: printing at row 25, column 80 leaves the cursor at 26, 1, where Print drops
  // further bytes.
  row_ = std::clamp(row, 1, kScreenRows + 1);
  column_ = std::clamp(column, 1, kScreenColumns);
  dirty_ = true;
}

void Screen::Print(std::string_view cp437) {
  for (char c : cp437) {
    if (row_ > kScreenRows) break;
    cells_[Index(row_, column_)] = Cell{static_cast<std::uint8_t>(c), attr_};
    if (++column_ > kScreenColumns) {
      column_ = 1;
      ++row_;
    }
  }
  dirty_ = true;
}

void Screen::Clear() {
  cells_.fill(Cell{' ', attr_});
  row_ = 1;
  column_ = 1;
  dirty_ = true;
}

}  // namespace tev
