#pragma once
// The 80x25 text screen as a buffer of cells. Everything the program draws
// lands here first; a Display backend shows the buffer.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tev {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// A DOS text attribute: foreground 0-15 in the low nibble, background 0-7 above.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape { kHidden, kOverwrite, kInsert };

class Screen {
 public:
  Screen() { Clear(); }

  void SetColours(int foreground, int background);
  int Foreground() const { return attr_ & 0x0F; }
  int Background() const { return (attr_ >> 4) & 0x07; }

  // Rows and columns are 1-based, as everywhere in the program.
  void MoveTo(int row, int column);
  int Row() const { return row_; }
  int Column() const { return column_; }

  // Writes the bytes at the cursor in the current colours. Like a DOS console
  // the cursor wraps to the next row after column 80; nothing scrolls, so text
  // beyond the last row is dropped.
  void Print(std::string_view cp437);
  void PrintAt(int row, int column, std::string_view cp437) {
    MoveTo(row, column);
    Print(cp437);
  }

  // Fills the whole screen with blanks in the current colours, cursor home.
  void Clear();

  void SetCursorShape(CursorShape shape) { cursor_shape_ = shape; }
  CursorShape GetCursorShape() const { return cursor_shape_; }

  // Counts bell requests; the console rings them at the next flush.
  void Bell() {
    ++bells_;
    dirty_ = true;
  }
  int TakeBells() {
    int n = bells_;
    bells_ = 0;
    return n;
  }

  const Cell& At(int row, int column) const { return cells_[Index(row, column)]; }
  // Raised by every change of cells or cursor; the display clears it.
  bool Dirty() const { return dirty_; }
  void MarkClean() { dirty_ = false; }

 private:
  static int Index(int row, int column) { return (row - 1) * kScreenColumns + (column - 1); }

  std::array<Cell, kScreenRows * kScreenColumns> cells_{};
  std::uint8_t attr_ = 0x07;
  int row_ = 1;
  int column_ = 1;
  CursorShape cursor_shape_ = CursorShape::kHidden;
  int bells_ = 0;
  bool dirty_ = true;
};

}  // namespace tev
