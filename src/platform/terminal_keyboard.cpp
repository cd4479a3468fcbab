/*
 * Turns terminal bytes into key texts within a time limit. Each pass of NextKey acts on caught
 * signals, asks the decoder for a finished key, and only then sleeps in poll until input, a signal
 * or the nearer of two deadlines. Bytes that were read go to the decoder, and the next pass
 * collects the key.
 */
#include "platform/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>

#include "platform/failure.h"

namespace tev {
namespace {

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::string TerminalKeyboard::NextKey(int wait_ms) {
  const std::int64_t deadline = NowMs() + std::max(wait_ms, 0);
  bool polled = false;
  for (;;) {
    display_.ServiceSignals();
    const std::int64_t now = NowMs();
    if (std::string key = TakeKey(now); !key.empty()) return key;
    // At least one poll happens even for a wait of 0 or less, so input already waiting is still
    // found.
    if (polled && now >= deadline) return {};
    int timeout = static_cast<int>(std::max<std::int64_t>(deadline - now, 0));
    // An unfinished sequence resolves by time, not by a further byte.
    if (int pending = decoder_.MsUntilTimeout(now); pending >= 0) {
      // With 500 ms left and a sequence due in 40, poll sleeps at most 40 and the decoder is asked
      // again.
      timeout = std::min(timeout, pending);
    }
    Read(timeout);
    polled = true;
  }
}

std::string TerminalKeyboard::TakeKey(std::int64_t now_ms) {
  if (!terminal_keys_added_ && display_.Active()) {
    for (auto& [bytes, key] : display_.TerminalKeys()) decoder_.AddSequence(bytes, key);
    terminal_keys_added_ = true;
  }
  for (std::string key = decoder_.Next(now_ms); !key.empty(); key = decoder_.Next(now_ms)) {
    if (!display_.TooSmall()) return key;
  }
  return {};
}

void TerminalKeyboard::Read(int timeout_ms) {
  pollfd input{display_.InputFd(), POLLIN, 0};
  if (poll(&input, 1, timeout_ms) <= 0) return;  // nothing came, or a signal
  std::array<char, 256> buffer;
  const ssize_t n = read(input.fd, buffer.data(), buffer.size());
  if (n > 0) {
    decoder_.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)), NowMs());
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // The input has ended (a hang-up without its signal): waiting for keys
  // would only spin.
  EndProgram(128 + SIGHUP);
}

}  // namespace tev
