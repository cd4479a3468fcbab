#pragma once
// A line typed at the terminal without its echo, for a password: nothing
// typed shows, Backspace and Ctrl+U edit the line as usual, Enter ends it
// and moves on a line, and Ctrl+C and Ctrl+D end the reading. The
// terminal's settings are put back before it returns, whatever ended the
// line, so that no way out leaves the terminal without its echo.
#include <optional>
#include <string>
#include <string_view>

namespace tev {

enum class HiddenLineEnd {
  kLine,         // Enter
  kInterrupted,  // Ctrl+C (the terminal's interrupt character)
  kEnded,        // Ctrl+D on an empty line, or the input ended
  kNoTerminal,   // the descriptor is no terminal
};

struct HiddenLine {
  HiddenLineEnd end = HiddenLineEnd::kLine;
  std::string text;  // as typed: the terminal's encoding, UTF-8
};

// Writes the prompt to the terminal and reads the line from it.
HiddenLine ReadHiddenLine(int terminal_fd, std::string_view prompt);

// A line given on a descriptor that is no terminal (a pipe, a file), read a
// byte at a time so that nothing after its line end is taken: the text
// without its LF or CR LF; nothing when the input ends before any byte of a
// line.
std::optional<std::string> ReadInputLine(int fd);

}  // namespace tev
