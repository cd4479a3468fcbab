#include "platform/line_output.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tev {
namespace {

TEST(LineOutput, PlainTextHasNoEscapeCodesOrBells) {
  std::ostringstream text;
  LineOutput out(text, false);
  out.Line("  Box \xDA\xC4\xBF", 10);
  out.Print("Alert");
  out.Alert('\a');
  out.EndLine();
  EXPECT_EQ(text.str(), "  Box \xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\nAlert\n");
}

// Only the alert and the line ends are the program's own control codes; a
// bell or a line feed inside a text is a byte of a name and shows as such.
TEST(LineOutput, BellsAndLineFeedsInTextAreGlyphs) {
  const std::vector<std::string> lines = {"  \"A\aB\nC.BBS\" not found!", "  \r\x1b[2J"};
  const std::string glyphs =
      "  \"A\xE2\x80\xA2"
      "B\xE2\x97\x99"
      "C.BBS\" not found!\n  \xE2\x99\xAA\xE2\x86\x90[2J";
  for (bool terminal : {false, true}) {
    std::ostringstream text;
    LineOutput out(text, terminal);
    out.Lines(lines, '\a');
    EXPECT_EQ(text.str(), glyphs + (terminal ? "\a\n" : "\n")) << terminal;
  }
}

TEST(LineOutput, LinesEndWithTheAlertOnlyWhenAsked) {
  std::ostringstream text;
  LineOutput out(text, false);
  const std::vector<std::string> lines = {"one", "two"};
  out.Lines(lines, ' ');
  out.Lines(lines, std::nullopt);
  EXPECT_EQ(text.str(), "one\ntwo \none\ntwo\n");
}

TEST(LineOutput, TerminalGetsColoursAndTheBell) {
  std::ostringstream text;
  LineOutput out(text, true);
  out.Line("x", 12);
  out.Print("y", 1);
  out.Alert('\a');
  out.EndLine();
  EXPECT_EQ(text.str(), "\x1b[1;31mx\x1b[0m\n\x1b[22;34my\a\x1b[0m\n");
}

// A background goes with the colour, or alone; plain output has neither.
TEST(LineOutput, ABackgroundIsSetOnlyWhereOneIsGiven) {
  for (const bool terminal : {true, false}) {
    std::ostringstream text;
    LineOutput out(text, terminal);
    const std::vector<std::string> lines = {"x"};
    out.Lines(lines, std::nullopt, 12, 0);
    out.Print("y", -1, 1);
    out.EndLine();
    EXPECT_EQ(text.str(), terminal ? "\x1b[1;31;40mx\x1b[0m\n\x1b[44my\x1b[0m\n" : "x\ny\n");
  }
}

TEST(LineOutput, SoundOffAlertIsABlank) {
  std::ostringstream text;
  LineOutput out(text, true);
  out.Alert(' ');
  EXPECT_EQ(text.str(), " ");
}

// A run whose output is data keeps its messages off the output, plain even
// where the output is a terminal; the data goes out byte for byte.
TEST(LineOutput, MessagesCanLeaveTheOutputToData) {
  std::ostringstream text, errors;
  LineOutput out(text, true, errors);
  out.MessagesToErrors();
  EXPECT_FALSE(out.Terminal());
  EXPECT_TRUE(out.Data("name,city\n\xC3\x84,\x1b\n"));
  out.Line("  Error: \"USER.BBS\" not found!", 12);
  out.Print("Alert");
  out.Alert('\a');
  out.EndLine();
  EXPECT_EQ(text.str(), "name,city\n\xC3\x84,\x1b\n");
  EXPECT_EQ(errors.str(), "  Error: \"USER.BBS\" not found!\nAlert\n");
}

TEST(LineOutput, DataReportsAFailedOutput) {
  std::ostringstream text;
  LineOutput out(text, false);
  text.setstate(std::ios::badbit);
  EXPECT_FALSE(out.Data("lost"));
}

}  // namespace
}  // namespace tev
