#pragma once
// Just enough of a terminal to read back what a display sent: cursor
// addressing, clearing, colours, cursor visibility and style, the
// alternate screen, UTF-8 text. Control bytes outside escape sequences are
// collected, since a display must never send any from data.
#include <string>
#include <string_view>
#include <vector>

namespace tev::testing {

struct EmulatedCell {
  char32_t glyph = U' ';
  int foreground = -1;  // -1: the terminal's default
  int background = -1;
  bool bold = false;
  bool reverse = false;
};

class TerminalEmulator {
 public:
  explicit TerminalEmulator(int rows = 25, int columns = 80);

  void Feed(std::string_view bytes);
  // Keeps what fits, as a terminal window does.
  void Resize(int rows, int columns);

  // Rows and columns are 1-based.
  const EmulatedCell& At(int row, int column) const;
  std::string Row(int row) const;  // UTF-8
  int CursorRow() const { return row_ + 1; }
  int CursorColumn() const { return column_ + 1; }
  bool CursorVisible() const { return cursor_visible_; }
  int CursorStyle() const { return cursor_style_; }  // DECSCUSR; 0 is the default
  bool AlternateScreen() const { return alternate_; }
  int Bells() const { return bells_; }
  // Control bytes that came outside escape sequences, BEL excepted.
  const std::string& StrayControls() const { return stray_; }

 private:
  enum class State { kGround, kEscape, kEscapeIntermediate, kCsi };
  void Print(char32_t glyph);
  void Execute(char final);
  void SelectGraphicRendition(const std::vector<int>& values);
  void ClearCells(int from, int to);  // indexes into cells_, end excluded
  std::vector<int> Values() const;

  int rows_;
  int columns_;
  std::vector<EmulatedCell> cells_;
  int row_ = 0;
  int column_ = 0;
  bool wrap_pending_ = false;
  EmulatedCell pen_;
  bool cursor_visible_ = true;
  int cursor_style_ = 0;
  bool alternate_ = false;
  int bells_ = 0;
  std::string stray_;

  State state_ = State::kGround;
  std::string parameters_;
  std::string intermediates_;
  char32_t code_point_ = 0;
  int continuation_bytes_ = 0;
};

}  // namespace tev::testing
