/*
 * Hands the terminal back and retakes it around signals, through one process-wide state block that
 * the handlers and the TerminalSignals object share. The constructor fills that block and installs
 * the handlers while the listed signals are blocked; from then on handlers set flags, which
 * EndingSignal and TakeRedraw report to ordinary code. A stop, a fault or a second ending signal
 * acts at once, using the bytes and modes prepared beforehand.
 */
#include "platform/terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tev {
namespace {

// A signal handler is handed no context, so what the handlers need lives
// here. It is written only while the signals are blocked.
struct HandlerState {
  volatile std::sig_atomic_t ending = 0;
  volatile std::sig_atomic_t redraw = 0;
  int in_fd = -1;
  int out_fd = -1;
  termios user_modes{};
  termios program_modes{};
  std::array<char, 512> leave{};
  std::size_t leave_size = 0;
  std::array<char, 512> enter{};
  std::size_t enter_size = 0;
};

HandlerState handler_state;

// A write may take only part: if 4 of 10 bytes go out, the loop resumes at byte 4 with 6 left. An
// interrupted call is repeated; any other error abandons the rest.
void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void GiveBack() {
  WriteAll(handler_state.out_fd, handler_state.leave.data(), handler_state.leave_size);
  tcsetattr(handler_state.in_fd, TCSANOW, &handler_state.user_modes);
}

void TakeAgain() {
  tcsetattr(handler_state.in_fd, TCSANOW, &handler_state.program_modes);
  WriteAll(handler_state.out_fd, handler_state.enter.data(), handler_state.enter_size);
}

// The first ending signal waits for the key reader, which unwinds the
// program; a second one means the program does not get there.
void OnEnding(int signal_number) {
  if (handler_state.ending != 0) {
    GiveBack();
    _exit(128 + signal_number);
  }
  handler_state.ending = signal_number;
}

// Gives the terminal back, stops for real, and takes it again when the
// shell continues the program.
void OnStop(int) {
  const int saved_errno = errno;
  GiveBack();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  // The signal is blocked while its handler runs, so without this the raise would stay pending and
  // the process would not stop here.
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);
  // Blocked again before OnStop is reinstalled, so a further stop waits until the terminal has
  // been retaken.
  sigprocmask(SIG_BLOCK, &tstp, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  TakeAgain();
  handler_state.redraw = 1;
  errno = saved_errno;
}

// Returning would only fault again.
void OnFault(int signal_number) {
  GiveBack();
  _exit(128 + signal_number);
}

void OnRedraw(int) {
  handler_state.redraw = 1;
}

void (*HandlerFor(int signal_number))(int) {
  switch (signal_number) {
    case SIGTSTP:
      return OnStop;
    case SIGCONT:
    case SIGWINCH:
      return OnRedraw;
    case SIGBUS:
      return OnFault;
    default:
      return OnEnding;
  }
}

sigset_t TerminalSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : TerminalSignals::kSignals) sigaddset(&set, s);
  return set;
}

// Fixed arrays let a handler read the text without touching a std::string; text beyond 512 bytes
// is cut.
void CopyInto(std::array<char, 512>& buffer, std::size_t& size, const std::string& text) {
  size = std::min(text.size(), buffer.size());
  std::copy_n(text.begin(), size, buffer.begin());
}

}  // namespace

TerminalSignals::TerminalSignals(const TerminalHandback& handback) {
  const sigset_t set = TerminalSignalSet();
  sigset_t old;
  sigprocmask(SIG_BLOCK, &set, &old);
  handler_state.ending = 0;
  handler_state.redraw = 0;
  handler_state.in_fd = handback.in_fd;
  handler_state.out_fd = handback.out_fd;
  handler_state.user_modes = handback.user_modes;
  handler_state.program_modes = handback.program_modes;
  CopyInto(handler_state.leave, handler_state.leave_size, handback.leave);
  CopyInto(handler_state.enter, handler_state.enter_size, handback.enter);
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], nullptr, &previous_[i]);
    if (previous_[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = HandlerFor(kSignals[i]);
    action.sa_mask = set;  // the handlers never interrupt one another
    // Interrupted reads and writes restart, but poll still returns early, which lets a waiting key
    // loop notice the signal.
    action.sa_flags = SA_RESTART;
    sigaction(kSignals[i], &action, nullptr);
  }
  // A signal that came meanwhile is delivered here, when the state is complete.
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

TerminalSignals::~TerminalSignals() {
  const sigset_t set = TerminalSignalSet();
  sigset_t old;
  sigprocmask(SIG_BLOCK, &set, &old);
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  handler_state.leave_size = 0;
  handler_state.enter_size = 0;
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

int TerminalSignals::EndingSignal() const {
  return handler_state.ending;
}

bool TerminalSignals::TakeRedraw() {
  if (handler_state.redraw == 0) return false;
  // Cleared on the way out, so a resize after this is reported by the next call; several before it
  // count as one.
  handler_state.redraw = 0;
  return true;
}

}  // namespace tev
