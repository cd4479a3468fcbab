#pragma once
// The terminal's input settings while the program owns it: keys come one
// at a time and unechoed, Enter as CR, Ctrl+S, Ctrl+Q, Ctrl+V and Ctrl+O as
// keys, while Ctrl+C and Ctrl+Z still raise their signals.
#include <termios.h>

namespace tev {

class TerminalModes {
 public:
  // Saves the user's settings and switches to the program's; fails
  // (Failure::kTerminal) when the descriptor is no terminal.
  explicit TerminalModes(int fd);
  // Puts the user's settings back.
  ~TerminalModes();
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;

  const termios& User() const { return user_; }
  const termios& Program() const { return program_; }

 private:
  int fd_;
  termios user_{};
  termios program_{};
};

// The program's settings, made from the user's.
termios ProgramModes(termios user);

}  // namespace tev
