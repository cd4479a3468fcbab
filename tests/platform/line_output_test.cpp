#include "platform/line_output.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tev {
namespace {

TEST(LineOutput, PlainTextHasNoEscapeCodesOrBells) {
  std::ostringstream text;
  LineOutput out(text, false);
  out.Line("  Box \xDA\xC4\xBF", 10);
  out.Print("Alert\a");
  out.Alert('\a');
  out.EndLine();
  EXPECT_EQ(text.str(), "  Box \xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\nAlert\n");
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

TEST(LineOutput, SoundOffAlertIsABlank) {
  std::ostringstream text;
  LineOutput out(text, true);
  out.Alert(' ');
  EXPECT_EQ(text.str(), " ");
}

}  // namespace
}  // namespace tev
