#pragma once
// Messages printed outside the full screen: usage, start-up errors, batch
// runs. In colour on a terminal; plain UTF-8 without escape codes otherwise.
#include <ostream>
#include <string_view>

namespace tev {

class LineOutput {
 public:
  LineOutput(std::ostream& out, bool terminal) : out_(out), terminal_(terminal) {}

  // Text in a DOS colour 0-15; a negative colour keeps the current one. A
  // bell character rings on a terminal and is left out of plain output.
  void Print(std::string_view cp437, int colour = -1);
  void Line(std::string_view cp437 = {}, int colour = -1) {
    Print(cp437, colour);
    EndLine();
  }
  // Each "\n"-separated part of the text as a line of its own.
  void Lines(std::string_view cp437, int colour = -1);
  void EndLine();
  // The configured alert character: the bell, or a blank when sound is off.
  void Alert(char alert_character);

  bool Terminal() const { return terminal_; }

 private:
  std::ostream& out_;
  bool terminal_;
  bool coloured_ = false;
};

}  // namespace tev
