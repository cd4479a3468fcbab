#pragma once
// Messages printed outside the full screen: usage, start-up errors, batch
// runs. In colour on a terminal; plain UTF-8 without escape codes otherwise.
// Complaints about the command line go to the error stream, always plain.
// A run whose output is data for another program (the export) sends its
// messages to the error stream too, and the data alone to the output.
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
      : out_(out), errors_(errors), messages_(&out), terminal_(terminal) {}

  // From here on messages go to the error stream, plain: the output holds
  // nothing but Data.
  void MessagesToErrors() { messages_ = &errors_; }
  // From here on the banner and the lines that tell how a run goes are left
  // out (-q), so that a script sees what the run did and what went wrong.
  void Quieten() { quiet_ = true; }
  bool Quiet() const { return quiet_; }
  // A line that tells how a run goes rather than what it did.
  void Progress(std::string_view cp437 = {}, int colour = -1) {
    if (!quiet_) Line(cp437, colour);
  }
  // Bytes for another program, written to the output as they are; false
  // when the output failed (a full disk).
  bool Data(std::string_view bytes);

  // Text in a DOS colour 0-15, on a DOS background 0-7 where one is given;
  // a negative colour or background keeps the current one. Every byte is
  // its glyph: a file name holding a bell or a line feed shows it and
  // neither rings nor breaks the line.
  void Print(std::string_view cp437, int colour = -1, int background = -1);
  void Line(std::string_view cp437 = {}, int colour = -1) {
    Print(cp437, colour);
    EndLine();
  }
  // The texts as lines of their own; the alert, if any, ends the last one.
  void Lines(std::span<const std::string> lines, std::optional<char> alert, int colour = -1,
             int background = -1);
  void EndLine();
  // The configured alert character: the bell, which rings on a terminal and
  // is left out of plain output, or else a blank (the sound is off).
  void Alert(char alert_character);
  // One line on the error stream, every byte as its glyph.
  void Complain(std::string_view cp437);
  // The same for text that is UTF-8 already (it quotes what was typed on
  // the command line), written as it is.
  void ComplainUtf8(std::string_view utf8);

  // Whether messages reach a terminal, in colour and with the bell.
  bool Terminal() const { return terminal_ && messages_ == &out_; }
  // Whether a message could not be written (a full disk, a closed pipe):
  // a run whose report is lost has not told what it did. The reason is the
  // system's.
  bool Lost() const { return lost_error_ != 0; }
  int LostError() const { return lost_error_; }
  // On a terminal: clears it, or puts the cursor at the start of a line the
  // rows above; elsewhere nothing, so that plain output stays plain lines.
  void ClearScreen();
  void BackUp(int rows);

 private:
  std::ostream& out_;
  std::ostream& errors_;
  std::ostream* messages_;  // out_, or errors_ for a run whose output is data
  // Notes the first failure of the messages' stream.
  void Check();

  bool terminal_;
  bool quiet_ = false;
  bool coloured_ = false;
  int lost_error_ = 0;
};

}  // namespace tev
