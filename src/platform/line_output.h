#pragma once
// Messages printed outside the full screen: usage, start-up errors, batch
// runs. In colour on a terminal; plain UTF-8 without escape codes otherwise.
// Complaints about the command line go to the error stream, always plain.
#include <iostream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace tev {

class LineOutput {
 public:
  LineOutput(std::ostream& out, bool terminal, std::ostream& errors = std::cerr)
      : out_(out), errors_(errors), terminal_(terminal) {}

  // Text in a DOS colour 0-15; a negative colour keeps the current one.
  // Every byte is its glyph: a file name holding a bell or a line feed
  // shows it and neither rings nor breaks the line.
  void Print(std::string_view cp437, int colour = -1);
  void Line(std::string_view cp437 = {}, int colour = -1) {
    Print(cp437, colour);
    EndLine();
  }
  // The texts as lines of their own; the alert, if any, ends the last one.
  void Lines(std::span<const std::string> lines, std::optional<char> alert, int colour = -1);
  void EndLine();
  // The configured alert character: the bell, which rings on a terminal and
  // is left out of plain output, or else a blank (the sound is off).
  void Alert(char alert_character);
  // One line on the error stream, every byte as its glyph.
  void Complain(std::string_view cp437);

  bool Terminal() const { return terminal_; }
  // On a terminal: clears it, or puts the cursor at the start of a line the
  // rows above; elsewhere nothing, so that plain output stays plain lines.
  void ClearScreen();
  void BackUp(int rows);

 private:
  std::ostream& out_;
  std::ostream& errors_;
  bool terminal_;
  bool coloured_ = false;
};

}  // namespace tev
