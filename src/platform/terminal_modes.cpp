/*
 * Builds the program's settings from a copy of the user's, so flags not cleared here, ISIG among
 * them, stay as found.
 */
#include "platform/terminal_modes.h"

#include "platform/failure.h"

namespace tev {

termios ProgramModes(termios modes) {
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  // With ICANON off, read() waits for one byte and no timer cuts the wait short.
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

TerminalModes::TerminalModes(int fd) : fd_(fd) {
  if (tcgetattr(fd_, &user_) != 0)
    Fail(Failure::kTerminal, FileFailure("Cannot use", "the terminal"));
  program_ = ProgramModes(user_);
  if (tcsetattr(fd_, TCSANOW, &program_) != 0) {
    Fail(Failure::kTerminal, FileFailure("Cannot set up", "the terminal"));
  }
}

TerminalModes::~TerminalModes() {
  tcsetattr(fd_, TCSANOW, &user_);
}

}  // namespace tev
