#include "platform/line_output.h"

#include <string>

#include "platform/cp437.h"
#include "platform/dos_colours.h"

namespace tev {
namespace {}  // namespace

void LineOutput::Print(std::string_view cp437, int colour) {
  if (terminal_ && colour >= 0) {
    int ansi = kAnsiOfDos[colour & 7];
    out_ << "\x1b[" << ((colour & 8) ? "1;" : "22;") << (30 + ansi) << 'm';
    coloured_ = true;
  }
  // The bell rings only on a terminal; plain output carries no control codes.
  std::size_t start = 0;
  for (std::size_t i = 0; i <= cp437.size(); ++i) {
    if (i == cp437.size() || cp437[i] == '\a') {
      out_ << Cp437ToUtf8(cp437.substr(start, i - start));
      if (i < cp437.size() && terminal_) out_ << '\a';
      start = i + 1;
    }
  }
}

void LineOutput::Lines(std::string_view cp437, int colour) {
  std::size_t start = 0;
  while (start < cp437.size()) {
    std::size_t end = cp437.find('\n', start);
    if (end == std::string_view::npos) end = cp437.size();
    Line(cp437.substr(start, end - start), colour);
    start = end + 1;
  }
}

void LineOutput::EndLine() {
  if (terminal_ && coloured_) {
    out_ << "\x1b[0m";
    coloured_ = false;
  }
  out_ << '\n';
  out_.flush();
}

void LineOutput::Alert(char alert_character) {
  Print(std::string_view(&alert_character, 1));
}

}  // namespace tev
