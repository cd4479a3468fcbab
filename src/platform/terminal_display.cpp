#include "platform/terminal_display.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/cp437.h"
#include "platform/dos_colours.h"
#include "platform/failure.h"
#include "platform/terminal_capabilities.h"
#include "platform/terminal_modes.h"
#include "platform/terminal_signals.h"

namespace tev {
namespace {

// No real cell has this attribute (backgrounds stop at 7), so a cell
// marked with it is always sent.
constexpr Cell kUnknownCell{0, 0xFF};

std::string LeaveString(const TerminalCapabilities& caps) {
  // Without an alternate screen the program's screen would stay behind
  // under the shell prompt.
  return caps.sgr0 + caps.cnorm + caps.se + (caps.rmcup.empty() ? caps.clear : caps.rmcup);
}

// A phrase of the size note: its words, none of them ever broken; a size
// such as "80 x 25;" is one word.
using Phrase = std::vector<std::string>;

std::string Joined(const Phrase& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// The lines of the phrases: a phrase goes whole onto a line that has room
// for it, or else onto a line of its own; one wider than a line breaks
// between its words, and a word wider than a line is cut.
std::vector<std::string> WrapPhrases(const std::vector<Phrase>& phrases, int width) {
  const auto room = static_cast<std::size_t>(width);
  std::vector<std::string> lines;
  std::string line;
  auto add = [&](const std::string& piece) {
    if (!line.empty() && line.size() + 1 + piece.size() > room) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + piece;
    while (line.size() > room) {
      lines.push_back(line.substr(0, room));
      line.erase(0, room);
    }
  };
  for (const Phrase& phrase : phrases) {
    const std::string whole = Joined(phrase);
    if (whole.size() <= room) {
      add(whole);
    } else {
      for (const std::string& word : phrase) add(word);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

struct TerminalDisplay::Session {
  Session(TerminalCapabilities capabilities, int in_fd, int out_fd)
      : caps(std::move(capabilities)),
        enter(caps.smcup),
        leave(LeaveString(caps)),
        coloured(caps.colours >= 8 && !caps.setab.empty()) {
    // Bright foregrounds are colours 8-15 where the terminal has them, and
    // bold over the dark colour elsewhere.
    const bool sixteen = caps.colours >= 16;
    for (int i = 0; i < 16; ++i) {
      foreground[i] = Expand(caps.setaf, kAnsiOfDos[i & 7] + (sixteen && i >= 8 ? 8 : 0));
    }
    for (int i = 0; i < 8; ++i) background[i] = Expand(caps.setab, kAnsiOfDos[i]);
    modes.emplace(in_fd);
    signals.emplace(TerminalHandback{in_fd, out_fd, modes->User(), modes->Program(), leave, enter});
  }
  // The user's modes come back while the handlers still stand, so that a
  // signal in between still finds the terminal given back.
  ~Session() { modes.reset(); }

  TerminalCapabilities caps;
  std::string enter;
  std::string leave;
  bool coloured;
  std::array<std::string, 16> foreground;
  std::array<std::string, 8> background;
  std::optional<TerminalModes> modes;
  std::optional<TerminalSignals> signals;
};

TerminalDisplay::TerminalDisplay(int in_fd, int out_fd, std::string term)
    : in_fd_(in_fd), out_fd_(out_fd), term_(std::move(term)) {}

TerminalDisplay::~TerminalDisplay() {
  Close();
}

void TerminalDisplay::Show(Screen& screen) {
  if (!session_) Start();
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      wanted_[(row - 1) * kScreenColumns + (column - 1)] = screen.At(row, column);
    }
  }
  cursor_row_ = screen.Row();
  cursor_column_ = screen.Column();
  cursor_shape_ = screen.GetCursorShape();
  std::string out = Render();
  for (int bells = screen.TakeBells(); bells > 0; --bells) out += session_->caps.bel;
  screen.MarkClean();
  Send(out);
}

void TerminalDisplay::Close() {
  if (!session_) return;
  // Sent before the reset, which destroys the string. The empty session then makes a second Close,
  // such as the destructor's, do nothing.
  Send(session_->leave);
  session_.reset();
}

void TerminalDisplay::Redraw() {
  if (!session_) return;
  ReadSize();
  // The terminal's contents can no longer be relied on, so cells are drawn in full, or the note
  // again with the new size.
  fresh_ = true;
  note_shown_ = false;
  Send(Render());
}

void TerminalDisplay::ServiceSignals() {
  if (!session_) return;
  if (int signal_number = session_->signals->EndingSignal(); signal_number != 0) {
    EndProgram(128 + signal_number);
  }
  if (session_->signals->TakeRedraw()) Redraw();
}

void TerminalDisplay::SetSelectionBackground(int background) {
  if (background == selection_background_) return;
  selection_background_ = background;
  // Cells shown on the old background would keep their look.
  if (session_ && !session_->coloured) fresh_ = true;
}

bool TerminalDisplay::TooSmall() const {
  return session_ && (rows_ < kScreenRows || columns_ < kScreenColumns);
}

std::vector<std::pair<std::string, std::string>> TerminalDisplay::TerminalKeys() const {
  if (!session_) return {};
  return session_->caps.keys;
}

void TerminalDisplay::Start() {
  std::optional<TerminalCapabilities> caps = LoadCapabilities(term_, out_fd_);
  if (!caps) {
    Fail(Failure::kTerminal,
         "No terminfo description of the terminal: " +
             (term_.empty() ? std::string("TERM is not set") : "TERM=" + term_));
  }
  session_ = std::make_unique<Session>(std::move(*caps), in_fd_, out_fd_);
  ReadSize();
  fresh_ = true;
  note_shown_ = false;
  Send(session_->enter);
}

void TerminalDisplay::ReadSize() {
  winsize size{};
  if ((ioctl(out_fd_, TIOCGWINSZ, &size) == 0 || ioctl(in_fd_, TIOCGWINSZ, &size) == 0) &&
      size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  } else {
    rows_ = kScreenRows;
    columns_ = kScreenColumns;
  }
  // A larger terminal shows the screen in its middle.
  top_ = std::max(0, (rows_ - kScreenRows) / 2);
  left_ = std::max(0, (columns_ - kScreenColumns) / 2);
}

std::string TerminalDisplay::Render() {
  std::string out;
  if (TooSmall()) {
    // Until Redraw clears the flag, further calls to Show draw nothing over the note.
    if (!note_shown_) DrawNote(out);
    return out;
  }
  DrawCells(out);
  DrawCursor(out);
  return out;
}

void TerminalDisplay::DrawNote(std::string& out) {
  const TerminalCapabilities& caps = session_->caps;
  out += caps.sgr0 + caps.civis + caps.clear;
  pen_ = -1;
  at_row_ = at_column_ = -1;
  const std::vector<Phrase> note = {
      {"TEV", "needs", "a", "terminal", "of", "at", "least", "80 x 25;"},
      {"this", "one", "is", std::to_string(columns_) + " x " + std::to_string(rows_) + "."}};
  const std::vector<std::string> lines = WrapPhrases(note, columns_);
  const int top = std::max(0, (rows_ - static_cast<int>(lines.size())) / 2);
  for (int i = 0; i < static_cast<int>(lines.size()) && top + i < rows_; ++i) {
    const int width = static_cast<int>(lines[i].size());
    MoveTo(out, top + i, std::max(0, (columns_ - width) / 2));
    out += lines[i];
    at_column_ = -1;
  }
  drawn_shape_ = CursorShape::kHidden;
  note_shown_ = true;
  fresh_ = true;
}

void TerminalDisplay::DrawCells(std::string& out) {
  if (fresh_) {
    out += session_->caps.sgr0 + session_->caps.clear;
    pen_ = -1;
    at_row_ = at_column_ = -1;
    drawn_.fill(kUnknownCell);
    drawn_shape_.reset();
    fresh_ = false;
    note_shown_ = false;
  }
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const std::size_t i = static_cast<std::size_t>(row * kScreenColumns + column);
      const Cell cell = wanted_[i];
      if (cell == drawn_[i]) continue;
      MoveTo(out, top_ + row, left_ + column);
      SetPen(out, cell.attr);
      AppendUtf8(out, Cp437Glyph(cell.ch));
      drawn_[i] = cell;
      // Where the cursor stands after the last column is the terminal's
      // own business (auto margins), so it is placed afresh.
      at_column_ = column + 1 < kScreenColumns ? left_ + column + 1 : -1;
    }
  }
}

void TerminalDisplay::DrawCursor(std::string& out) {
  const TerminalCapabilities& caps = session_->caps;
  if (cursor_shape_ != CursorShape::kHidden) {
    MoveTo(out, top_ + std::clamp(cursor_row_, 1, kScreenRows) - 1,
           left_ + std::clamp(cursor_column_, 1, kScreenColumns) - 1);
  }
  if (drawn_shape_ == cursor_shape_) return;
  switch (cursor_shape_) {
    case CursorShape::kHidden:
      out += caps.civis;
      break;
    case CursorShape::kOverwrite:
      out += caps.cnorm + Expand(caps.ss, 3);  // blinking underline
      break;
    case CursorShape::kInsert:
      // Some terminals' "very visible" does not show a hidden cursor.
      out += caps.cnorm + caps.cvvis + Expand(caps.ss, 1);  // blinking block
      break;
  }
  drawn_shape_ = cursor_shape_;
}

void TerminalDisplay::MoveTo(std::string& out, int row, int column) {
  if (row == at_row_ && column == at_column_) return;
  out += Expand(session_->caps.cup, row, column);
  at_row_ = row;
  at_column_ = column;
}

void TerminalDisplay::SetPen(std::string& out, std::uint8_t attr) {
  if (pen_ == attr) return;
  const TerminalCapabilities& caps = session_->caps;
  const bool bold_for_bright = caps.colours < 16;
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  const int old_fg = pen_ & 0x0F;
  const int old_bg = (pen_ >> 4) & 0x07;
  const bool reverse = Reversed(attr), was_reverse = pen_ >= 0 && Reversed(pen_);
  // Bold and reverse video cannot be switched off alone: only sgr0 does,
  // with everything else.
  const bool reset =
      pen_ < 0 || (bold_for_bright && old_fg >= 8 && fg < 8) || (was_reverse && !reverse);
  if (reset) out += caps.sgr0;
  if (bold_for_bright && fg >= 8 && (reset || old_fg < 8)) out += caps.bold;
  if (reverse && (reset || !was_reverse)) out += caps.rev;
  if (reset || fg != old_fg) out += session_->foreground[fg];
  if (reset || bg != old_bg) out += session_->background[bg];
  pen_ = attr;
}

bool TerminalDisplay::Reversed(int attr) const {
  return !session_->coloured && ((attr >> 4) & 0x07) == selection_background_;
}

void TerminalDisplay::Send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(out_fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      bytes_written_ += static_cast<std::uint64_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      // The descriptor is non-blocking and full: wait up to 100 ms for room before trying again,
      // rather than spin.
      pollfd ready{out_fd_, POLLOUT, 0};
      poll(&ready, 1, 100);
    } else {
      return;  // the terminal is gone; its hang-up ends the program
    }
  }
}

}  // namespace tev
