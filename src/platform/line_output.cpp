/*
 * Turns code page 437 messages into UTF-8, adding colour escapes only while they go to a terminal.
 * A colour set by Print lasts until EndLine resets it; EndLine also flushes and records the first
 * write failure. Data instead reports failure through its own result.
 */
#include "platform/line_output.h"

#include <cerrno>
#include <string>

#include "platform/cp437.h"
#include "platform/dos_colours.h"

namespace tev {
void LineOutput::Print(std::string_view cp437, int colour, int background) {
  if (Terminal() && (colour >= 0 || background >= 0)) {
    std::string pen;
    if (colour >= 0) {
      // Bit 3 is brightness: colour 9 gives "1;" and table entry 1, while 22 ends the brightness
      // an earlier Print left on.
      pen += std::string((colour & 8) ? "1;" : "22;") + std::to_string(30 + kAnsiOfDos[colour & 7]);
    }
    if (background >= 0) {
      pen += std::string(pen.empty() ? "" : ";") + std::to_string(40 + kAnsiOfDos[background & 7]);
    }
    out_ << "\x1b[" << pen << 'm';
    coloured_ = true;
  }
  *messages_ << Cp437ToUtf8(cp437);
}

void LineOutput::Lines(std::span<const std::string> lines, std::optional<char> alert, int colour,
                       int background) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Print(lines[i], colour, background);
    if (alert && i + 1 == lines.size()) Alert(*alert);
    EndLine();
  }
}

void LineOutput::EndLine() {
  if (coloured_) {
    out_ << "\x1b[0m";
    coloured_ = false;
  }
  *messages_ << '\n';
  // Flushing first lets a buffered write's failure show before Check looks.
  messages_->flush();
  Check();
}

void LineOutput::Check() {
  if (*messages_ || lost_error_ != 0) return;
  // Zero means nothing was lost, so an unset errno becomes EIO.
  lost_error_ = errno != 0 ? errno : EIO;
}

void LineOutput::Alert(char alert_character) {
  if (alert_character != '\a') {
    Print(" ");
  } else if (Terminal()) {
    out_ << '\a';
  }
}

void LineOutput::ClearScreen() {
  if (terminal_) out_ << "\x1b[H\x1b[2J";
}

void LineOutput::BackUp(int rows) {
  // Terminals take a count of 0 as 1, so zero rows send nothing.
  if (terminal_ && rows > 0) out_ << "\r\x1b[" << rows << 'A';
}

bool LineOutput::Data(std::string_view bytes) {
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out_.flush();
  return static_cast<bool>(out_);
}

void LineOutput::Complain(std::string_view cp437) {
  ComplainUtf8(Cp437ToUtf8(cp437));
}

void LineOutput::ComplainUtf8(std::string_view utf8) {
  errors_ << utf8 << '\n';
  errors_.flush();
}

}  // namespace tev
