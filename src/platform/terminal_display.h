#pragma once
// The screen buffer on a real terminal: the 80x25 DOS screen in the middle
// of the terminal, drawn with the terminal's own sequences from terminfo
// and every byte as its code page 437 glyph in UTF-8, so no byte of data
// ever reaches the terminal as a control character. The display keeps its
// own copy of what the terminal shows and sends only the cells that changed.
// Only one display may be active at a time: it owns the process's signal
// handlers while it is.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/screen.h"

namespace tev {

class TerminalDisplay : public Display {
 public:
  // The terminal on the two descriptors, which stay the caller's; term
  // names its terminfo entry (TERM when empty). Nothing is sent and the
  // terminal is left as it is until the first Show.
  TerminalDisplay(int in_fd, int out_fd, std::string term = {});
  ~TerminalDisplay() override;
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  // The first call takes the terminal over: its modes, the signals, the
  // alternate screen. Fails (Failure::kTerminal) on a terminal that cannot
  // be driven.
  void Show(Screen& screen) override;

  // A terminal without colours shows the cells on this DOS background in
  // reverse video, so that the cursor of a list or an input stands out from
  // the bright hot keys; none is reversed until one is set.
  void SetSelectionBackground(int background) override;

  // Gives the terminal back as it was found: normal screen, cursor,
  // colours, echo and line editing. A later Show takes it over again.
  void Close();

  // Reads the terminal size again and sends the whole screen anew.
  void Redraw();

  // Acts on the signals caught since the last call: a resize or a return
  // from a stop redraws; SIGINT, SIGQUIT, SIGTERM and SIGHUP end the program
  // with errorlevel 128 + signal (ProgramEnd), which unwinds to Close.
  void ServiceSignals();

  bool Active() const { return session_ != nullptr; }
  // While the terminal is below 80x25 it shows a note instead of the
  // screen.
  bool TooSmall() const;
  int InputFd() const { return in_fd_; }
  // The terminal's own key strings with their DOS keys; none while the
  // display is not active.
  std::vector<std::pair<std::string, std::string>> TerminalKeys() const;
  // Every byte sent to the terminal so far.
  std::uint64_t BytesWritten() const { return bytes_written_; }

 private:
  struct Session;
  void Start();
  void ReadSize();
  std::string Render();
  void DrawNote(std::string& out);
  void DrawCells(std::string& out);
  void DrawCursor(std::string& out);
  void MoveTo(std::string& out, int row, int column);
  void SetPen(std::string& out, std::uint8_t attr);
  bool Reversed(int attr) const;
  void Send(const std::string& bytes);

  int in_fd_;
  int out_fd_;
  std::string term_;
  std::unique_ptr<Session> session_;
  std::uint64_t bytes_written_ = 0;

  // The screen as last shown.
  std::array<Cell, kScreenRows * kScreenColumns> wanted_{};
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  CursorShape cursor_shape_ = CursorShape::kHidden;

  // What the terminal shows; positions are 0-based, -1 when unknown.
  int rows_ = kScreenRows;
  int columns_ = kScreenColumns;
  // Where the screen's first cell stands on the terminal.
  int top_ = 0, left_ = 0;
  bool fresh_ = true;  // the terminal must be cleared and drawn in full
  bool note_shown_ = false;
  std::array<Cell, kScreenRows * kScreenColumns> drawn_{};
  std::optional<CursorShape> drawn_shape_;
  int at_row_ = -1;
  int at_column_ = -1;
  int pen_ = -1;  // the attribute in effect
  int selection_background_ = -1;
};

}  // namespace tev
