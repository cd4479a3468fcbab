#include "commands/record_cursor.h"

#include <algorithm>
#include <span>

#include "platform/keyboard.h"

namespace tev {
namespace {

constexpr int kTopRow = 4, kBottomRow = 17, kEmptyRow = 12;

// The columns Left and Right walk through on each row, in Right order; both
// ends wrap.
constexpr int kDateColumns[] = {10, 24};
constexpr int kCounterColumns[] = {12, 21, 41, 58, 71};
constexpr int kPointColumns[] = {12, 21, 39, 58, 76};
constexpr int kScanDateColumns[] = {21, 39, 58, 76};

std::span<const int> ColumnsOfRow(int row) {
  if (row >= 9 && row <= 11) return kDateColumns;
  if (row == 13 || row == 14) return kCounterColumns;
  if (row == 15) return kPointColumns;
  if (row == 16) return kScanDateColumns;
  return {};
}

// Rows 4 to 8 and 17 hold one field: the keys leave the cursor in place.
int Sideways(int row, int column, int step) {
  const std::span<const int> columns = ColumnsOfRow(row);
  const auto at = std::find(columns.begin(), columns.end(), column);
  if (at == columns.end()) return column;
  const auto n = static_cast<int>(columns.size());
  const auto index = static_cast<int>(at - columns.begin());
  return columns[static_cast<std::size_t>((index + step + n) % n)];
}

// The column a move up lands on where the fields of the new row do not
// line up with those of the old one.
int ColumnAfterUp(int row, int column) {
  switch (row) {
    case 5:
      return 3;
    case 8:
      return 10;
    case 11:
      return column == 12 ? 10 : 24;
    case 14:
      return column == 39 ? 41 : column == 76 ? 71 : column;
    case 16:
      return 21;
    case 17:
      return 25;
    default:
      return column;
  }
}

// The same for a move down.
int ColumnAfterDown(int row, int column) {
  switch (row) {
    case 4:
      return 3;
    case 6:
    case 9:
      return 10;
    case 13:
      return column == 10 ? 12 : 21;
    case 15:
      return column == 41 ? 39 : column == 71 ? 76 : column;
    case 16:
      return std::max(column, 21);
    case 17:
      return 25;
    default:
      return column;
  }
}

GridCell Up(GridCell cell) {
  int row = cell.row - 1;
  if (row < kTopRow) row = kBottomRow;
  if (row == kEmptyRow) row = kEmptyRow - 1;
  return {row, ColumnAfterUp(row, cell.column)};
}

GridCell Down(GridCell cell) {
  int row = cell.row + 1;
  if (row > kBottomRow) row = kTopRow;
  if (row == kEmptyRow) row = kEmptyRow + 1;
  return {row, ColumnAfterDown(row, cell.column)};
}

}  // namespace

bool IsCursorKey(int scan_code) {
  switch (scan_code) {
    case scan::kHome:
    case scan::kEnd:
    case scan::kUp:
    case scan::kDown:
    case scan::kLeft:
    case scan::kRight:
      return true;
    default:
      return false;
  }
}

GridCell MoveCursor(GridCell cell, int scan_code) {
  switch (scan_code) {
    case scan::kHome:
      return kFirstCell;
    case scan::kEnd:
      return kDescriptionCell;
    case scan::kUp:
      return Up(cell);
    case scan::kDown:
      return Down(cell);
    case scan::kLeft:
      return {cell.row, Sideways(cell.row, cell.column, -1)};
    case scan::kRight:
      return {cell.row, Sideways(cell.row, cell.column, +1)};
    default:
      return cell;
  }
}

}  // namespace tev
