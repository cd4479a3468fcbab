#pragma once
// The signals that end, stop, resume and resize the program while it owns
// the terminal. The handlers only note what came, except where waiting for
// the program is no use: a second ending signal and a stop give the
// terminal back from within the handler, with calls that are safe there.
#include <termios.h>

#include <array>
#include <csignal>
#include <string>

namespace tev {

// What the handlers need to give the terminal back and to take it again.
struct TerminalHandback {
  int in_fd = -1;
  int out_fd = -1;
  termios user_modes{};
  termios program_modes{};
  std::string leave;  // back to the normal screen, cursor and colours
  std::string enter;  // into the full screen again after a stop
};

// Installs the handlers; destruction puts the previous ones back. Signal
// handling belongs to the whole process, so only one may exist at a time.
// Signals the process was started to ignore stay ignored.
class TerminalSignals {
 public:
  explicit TerminalSignals(const TerminalHandback& handback);
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // The first ending signal caught (SIGINT, SIGQUIT, SIGTERM, SIGHUP); 0
  // when none.
  int EndingSignal() const;
  // True once after each resize and each return from a stop.
  bool TakeRedraw();

  // Ctrl+\ raises SIGQUIT: it ends the program as Ctrl+C does, without the
  // core dump that would leave the terminal raw. SIGBUS comes from reading a
  // mapped file that another program cut short: the program cannot go on,
  // but the terminal is given back before it ends.
  static constexpr std::array<int, 8> kSignals = {SIGINT,  SIGQUIT, SIGTERM,  SIGHUP,
                                                  SIGTSTP, SIGCONT, SIGWINCH, SIGBUS};

 private:
  std::array<struct sigaction, kSignals.size()> previous_{};
};

}  // namespace tev
