#pragma once
// The cursor of the full-record editor: a screen cell that names one field.
// Rows 9 to 16 hold several fields side by side, so the row alone is not
// enough. The moves follow the places of the fields.
namespace tev {

struct GridCell {
  int row = 4;
  int column = 3;
  bool operator==(const GridCell&) const = default;
};

// Home, End, Up, Down, Left and Right.
bool IsCursorKey(int scan_code);

// The cell that Home (the first field), End (the description), Up, Down,
// Left or Right (by scan code) moves the cursor to; any other key leaves it
// where it is.
GridCell MoveCursor(GridCell cell, int scan_code);

}  // namespace tev
