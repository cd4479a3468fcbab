#include "commands/record_cursor.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "commands/record_grid.h"
#include "platform/keyboard.h"

namespace tev {
namespace {

// The columns of the fields on the row, left to right.
std::vector<int> ColumnsOfRow(int row) {
  std::vector<int> columns;
  for (const GridField& field : GridFields()) {
    if (field.cell.row == row) columns.push_back(field.cell.column);
  }
  return columns;
}

// Left and Right walk through the fields of the row; both ends wrap. On a
// row of one field the cursor stays.
GridCell Sideways(GridCell cell, int step) {
  const std::vector<int> columns = ColumnsOfRow(cell.row);
  const auto at = std::find(columns.begin(), columns.end(), cell.column);
  if (at == columns.end()) return cell;
  const auto n = static_cast<int>(columns.size());
  const auto index = static_cast<int>(at - columns.begin());
  return {cell.row, columns[static_cast<std::size_t>((index + step + n) % n)]};
}

// Up and Down go to the next row that holds fields, round the ends, and
// there to the field nearest the column the cursor left.
GridCell Vertical(GridCell cell, int step) {
  const int top = GridFields().front().cell.row, bottom = GridFields().back().cell.row;
  int row = cell.row;
  std::vector<int> columns;
  while (columns.empty()) {
    row += step;
    if (row < top) row = bottom;
    if (row > bottom) row = top;
    columns = ColumnsOfRow(row);
  }
  const int column = *std::min_element(columns.begin(), columns.end(), [&](int a, int b) {
    return std::abs(a - cell.column) < std::abs(b - cell.column);
  });
  return {row, column};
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
      return GridFields().front().cell;
    case scan::kEnd:
      return GridFields().back().cell;
    case scan::kUp:
      return Vertical(cell, -1);
    case scan::kDown:
      return Vertical(cell, +1);
    case scan::kLeft:
      return Sideways(cell, -1);
    case scan::kRight:
      return Sideways(cell, +1);
    default:
      return cell;
  }
}

}  // namespace tev
