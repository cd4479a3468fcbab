/*
 * Interprets a terminal's output bytes and keeps the resulting screen as a grid of cells. Feed is
 * a state machine that carries its state between calls, so a sequence or a UTF-8 character may be
 * split over two feeds. Printable characters go to Print, finished control sequences to Execute,
 * which moves the cursor, clears cells or changes the pen. The pen holds the current colours and
 * attributes, and both printing and clearing copy it into cells. Positions are zero-based inside
 * and one-based in At and Row.
 */
#include "support/terminal_emulator.h"

#include <algorithm>

#include "platform/cp437.h"

namespace tev::testing {

TerminalEmulator::TerminalEmulator(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

// Keeps the top left part that both sizes share; new cells are default ones. The copy needs the
// old width for reading and the new one for writing, so the members change only afterwards.
void TerminalEmulator::Resize(int rows, int columns) {
  std::vector<EmulatedCell> cells(static_cast<std::size_t>(rows * columns));
  for (int r = 0; r < std::min(rows, rows_); ++r) {
    for (int c = 0; c < std::min(columns, columns_); ++c) {
      cells[static_cast<std::size_t>(r * columns + c)] =
          cells_[static_cast<std::size_t>(r * columns_ + c)];
    }
  }
  rows_ = rows;
  columns_ = columns;
  cells_ = std::move(cells);
  row_ = std::min(row_, rows_ - 1);
  column_ = std::min(column_, columns_ - 1);
}

// Row and column must lie within 1 to the grid's size; there is no range check.
const EmulatedCell& TerminalEmulator::At(int row, int column) const {
  return cells_[static_cast<std::size_t>((row - 1) * columns_ + (column - 1))];
}

std::string TerminalEmulator::Row(int row) const {
  std::string text;
  for (int c = 1; c <= columns_; ++c) AppendUtf8(text, At(row, c).glyph);
  return text;
}

void TerminalEmulator::Feed(std::string_view bytes) {
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    switch (state_) {
      case State::kGround:
        // A character broken off early shows as one replacement mark, and the byte that broke it
        // is then handled in its own right below.
        if (continuation_bytes_ > 0 && (b & 0xC0) != 0x80) {
          continuation_bytes_ = 0;
          Print(U'\uFFFD');
        }
        if (continuation_bytes_ > 0) {
          // Each continuation byte adds six bits: E2 94 80 starts as 2, becomes 0x94 and ends as
          // 0x2500, a horizontal line.
          code_point_ = (code_point_ << 6) | (b & 0x3F);
          if (--continuation_bytes_ == 0) Print(code_point_);
        } else if (b == 0x1B) {
          state_ = State::kEscape;
        } else if (b == 0x07) {
          ++bells_;
        } else if (b < 0x20 || b == 0x7F) {
          // Other control bytes, carriage return and line feed among them, are only recorded and
          // do not move the cursor.
          stray_ += ch;
        } else if (b >= 0xF0) {
          code_point_ = b & 0x07;
          continuation_bytes_ = 3;
        } else if (b >= 0xE0) {
          code_point_ = b & 0x0F;
          continuation_bytes_ = 2;
        } else if (b >= 0xC0) {
          code_point_ = b & 0x1F;
          continuation_bytes_ = 1;
        } else if (b >= 0x80) {
          Print(U'\uFFFD');
        } else {
          Print(b);
        }
        break;
      case State::kEscape:
        if (b == '[') {
          state_ = State::kCsi;
          parameters_.clear();
          intermediates_.clear();
        } else {
          // A two-byte escape such as ESC 7 is swallowed here, while ESC ( B takes one more step
          // to reach its final byte.
          state_ = b >= 0x20 && b <= 0x2F ? State::kEscapeIntermediate : State::kGround;
        }
        break;
      case State::kEscapeIntermediate:
        if (b < 0x20 || b > 0x2F) state_ = State::kGround;
        break;
      case State::kCsi:
        if (b >= 0x30 && b <= 0x3F) {
          parameters_ += ch;
        } else if (b >= 0x20 && b <= 0x2F) {
          intermediates_ += ch;
        } else if (b >= 0x40 && b <= 0x7E) {
          Execute(ch);
          state_ = State::kGround;
        } else {
          stray_ += ch;
        }
        break;
    }
  }
}

void TerminalEmulator::Print(char32_t glyph) {
  // Filling the last column leaves the cursor there, and the wrap happens only when another glyph
  // comes. On the bottom row the cursor returns to column 0 of that same row, with no scrolling.
  if (wrap_pending_) {
    wrap_pending_ = false;
    column_ = 0;
    row_ = std::min(row_ + 1, rows_ - 1);
  }
  EmulatedCell& cell = cells_[static_cast<std::size_t>(row_ * columns_ + column_)];
  cell = pen_;
  cell.glyph = glyph;
  if (column_ + 1 == columns_) {
    wrap_pending_ = true;
  } else {
    ++column_;
  }
}

std::vector<int> TerminalEmulator::Values() const {
  // Starting with one zero means values[0] always exists. "5;10" gives 5 and 10, an empty text
  // gives 0, and the mark in "?25" is passed over.
  std::vector<int> values{0};
  for (char c : parameters_) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      values.back() = values.back() * 10 + (c - '0');
    }
  }
  return values;
}

void TerminalEmulator::Execute(char final) {
  const std::vector<int> values = Values();
  const bool is_private = !parameters_.empty() && parameters_[0] == '?';
  const int here = row_ * columns_ + column_;
  if (final == 'q' && intermediates_ == " ") {
    cursor_style_ = values[0];
    return;
  }
  if (!intermediates_.empty()) return;
  switch (final) {
    case 'H':
    case 'f':
      // Missing values arrive as 0 and are clamped to 1, so a bare H goes to the top left corner;
      // "5;10" sets row_ 4 and column_ 9.
      row_ = std::clamp(values[0], 1, rows_) - 1;
      column_ = std::clamp(values.size() > 1 ? values[1] : 1, 1, columns_) - 1;
      wrap_pending_ = false;
      break;
    case 'J':
      // The end is exclusive. With 0 or no value the clearing starts at the cursor, with 2 at the
      // first cell.
      ClearCells(values[0] == 0 ? here : 0, rows_ * columns_);
      break;
    case 'K':
      ClearCells(here, (row_ + 1) * columns_);
      break;
    case 'm':
      SelectGraphicRendition(values);
      break;
    case 'h':
    case 'l':
      if (!is_private) break;
      // One sequence may name several modes, so "?25;1049h" shows the cursor and switches the
      // screen.
      for (int v : values) {
        if (v == 25) cursor_visible_ = final == 'h';
        if (v == 1049) {
          alternate_ = final == 'h';
          ClearCells(0, rows_ * columns_);
        }
      }
      break;
    default:
      break;
  }
}

void TerminalEmulator::ClearCells(int from, int to) {
  for (int i = from; i < to; ++i) {
    EmulatedCell& cell = cells_[static_cast<std::size_t>(i)];
    // Blanks take the pen's background, so clearing under a coloured pen paints that colour.
    cell = pen_;
    cell.glyph = U' ';
  }
}

void TerminalEmulator::SelectGraphicRendition(const std::vector<int>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int v = values[i];
    if (v == 0) {
      pen_ = EmulatedCell{};
    } else if (v == 1) {
      pen_.bold = true;
    } else if (v == 22) {
      pen_.bold = false;
    } else if (v == 7) {
      pen_.reverse = true;
    } else if (v == 27) {
      pen_.reverse = false;
    } else if (v >= 30 && v <= 37) {
      pen_.foreground = v - 30;
    } else if (v == 39) {
      pen_.foreground = -1;
    } else if (v >= 40 && v <= 47) {
      pen_.background = v - 40;
    } else if (v == 49) {
      pen_.background = -1;
    } else if (v >= 90 && v <= 97) {
      // Bright colours follow the eight plain ones: 90 becomes 8 and 97 becomes 15.
      pen_.foreground = v - 90 + 8;
    } else if (v >= 100 && v <= 107) {
      pen_.background = v - 100 + 8;
    } else if ((v == 38 || v == 48) && i + 2 < values.size() && values[i + 1] == 5) {
      (v == 38 ? pen_.foreground : pen_.background) = values[i + 2];
      // Steps over the 5 and the colour number, otherwise the 1 in "38;5;1" would also turn on
      // bold.
      i += 2;
    }
  }
}

}  // namespace tev::testing
