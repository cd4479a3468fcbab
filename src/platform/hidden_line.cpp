#include "platform/hidden_line.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace tev {
namespace {

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = ::write(fd, text.data(), text.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

// One byte a read; nothing at the end of the input or on a failed read.
std::optional<unsigned char> ReadByte(int fd) {
  unsigned char byte = 0;
  while (true) {
    const ssize_t got = ::read(fd, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

// Takes the last character off the line, all the bytes of a UTF-8 one.
void Erase(std::string& text) {
  while (!text.empty()) {
    const auto last = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((last & 0xC0) != 0x80) return;
  }
}

// The terminal's own line editing and signals are off, so that no
// character is echoed and Ctrl+C comes as a character, which ends the
// reading here with the settings put back instead of ending the program
// with the echo off.
HiddenLine ReadKeys(int fd, const termios& modes) {
  HiddenLine line;
  while (true) {
    const std::optional<unsigned char> byte = ReadByte(fd);
    if (!byte) return {HiddenLineEnd::kEnded, {}};
    const cc_t c = *byte;
    if (c == '\r' || c == '\n') return line;
    if (c == modes.c_cc[VINTR]) return {HiddenLineEnd::kInterrupted, {}};
    if (c == modes.c_cc[VEOF] && line.text.empty()) return {HiddenLineEnd::kEnded, {}};
    if (c == modes.c_cc[VERASE] || c == '\b' || c == 0x7F) {
      Erase(line.text);
    } else if (c == modes.c_cc[VKILL]) {
      line.text.clear();
    } else if (c >= 0x20) {
      line.text += static_cast<char>(c);
    }
  }
}

}  // namespace

HiddenLine ReadHiddenLine(int terminal_fd, std::string_view prompt) {
  termios user{};
  if (::tcgetattr(terminal_fd, &user) != 0) return {HiddenLineEnd::kNoTerminal, {}};
  termios hidden = user;
  hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  hidden.c_cc[VMIN] = 1;
  hidden.c_cc[VTIME] = 0;
  // Keys typed ahead of the prompt stay: they were typed for it.
  if (::tcsetattr(terminal_fd, TCSANOW, &hidden) != 0) return {HiddenLineEnd::kNoTerminal, {}};
  WriteAll(terminal_fd, prompt);
  HiddenLine line = ReadKeys(terminal_fd, user);
  ::tcsetattr(terminal_fd, TCSANOW, &user);
  WriteAll(terminal_fd, "\n");
  return line;
}

std::optional<std::string> ReadInputLine(int fd) {
  std::string line;
  bool read_any = false;
  while (const std::optional<unsigned char> byte = ReadByte(fd)) {
    read_any = true;
    if (*byte == '\n') break;
    line += static_cast<char>(*byte);
  }
  if (!read_any) return std::nullopt;
  if (line.ends_with('\r')) line.pop_back();
  return line;
}

}  // namespace tev
