// The help screen through the whole program (F1).
#include "search/help_screen.h"

#include "support/golden_screen.h"
#include "support/program_test.h"
#include "support/unreadable_file.h"

namespace tev {
namespace {

class HelpScreenTest : public testing::ProgramTest {
 protected:
  void WriteHelpFile(const std::string& bytes) {
    if (root.empty()) root = tree.Write();
    testing::WriteBytes(root + "/TEV.HLP", bytes);
  }
  void PressF1(ScriptedKeyboard& k) { k.Press(ExtendedKey(scan::kF1)); }
  bool ShowingHelp() const { return h->Text(2, 38, 11) == "HELP SCREEN"; }
};

TEST_F(HelpScreenTest, ShowsTheHeaderAndTheFile) {
  tree.help_lines = {
      "  Keys of the record screen",
      "  \xDA\xC4\xC4\xC4\xBF",
      "  \xB3 F1 \xB3  this screen",
      "  \xC0\xC4\xC4\xC4\xD9",
      "",
      "  Esc opens the menu bar.",
  };
  Run([this](ScriptedKeyboard& k) { PressF1(k); });
  testing::ExpectScreenMatchesGolden(h->screen(), "screen/golden/help_screen");
  EXPECT_EQ(h->Text(2, 1, 80), std::string("\xB3  TEV Tevaros User eDitor ") + kVersionText +
                                   " \xF9 HELP SCREEN \xF9  Press Escape to Exit Help  \xB3");
}

TEST_F(HelpScreenTest, EachLineFillsItsRowExactly) {
  WriteHelpFile(std::string(100, 'L') + "\r\n0123456789\r\n");
  Run([this](ScriptedKeyboard& k) { PressF1(k); });
  const Palette& p = h->tev.palette;
  EXPECT_EQ(h->Text(4, 1, 80), std::string(80, 'L'));
  EXPECT_EQ(h->Text(5, 1, 80), "0123456789" + std::string(70, ' '));
  for (int column : {11, 80}) {
    EXPECT_EQ(h->Foreground(5, column), p.BrightText);
    EXPECT_EQ(h->Background(5, column), p.BackScreen);
  }
  // Below the text the screen is cleared to black.
  EXPECT_EQ(h->Text(6, 1, 80), std::string(80, ' '));
  EXPECT_EQ(h->Background(6, 1), 0);
}

TEST_F(HelpScreenTest, LinesBeyondTheScreenAreDropped) {
  std::string file;
  for (int n = 1; n <= 30; ++n) file += "line " + std::to_string(n) + "\r\n";
  WriteHelpFile(file);
  Run([this](ScriptedKeyboard& k) { PressF1(k); });
  EXPECT_EQ(h->Text(4, 1, 7), "line 1 ");
  EXPECT_EQ(h->Text(24, 1, 8), "line 21 ");
  EXPECT_EQ(h->Text(25, 1, 80), std::string(80, ' '));
  EXPECT_TRUE(ShowingHelp());
}

TEST_F(HelpScreenTest, AnEmptyFileShowsTheHeaderOverABlankScreen) {
  WriteHelpFile("");
  Run([this](ScriptedKeyboard& k) { PressF1(k); });
  EXPECT_TRUE(ShowingHelp());
  for (int row = 4; row <= 25; ++row) {
    EXPECT_EQ(h->Text(row, 1, 80), std::string(80, ' ')) << row;
    EXPECT_EQ(h->Background(row, 1), 0) << row;
  }
}

TEST_F(HelpScreenTest, OnlyEscLeavesAndTheRecordScreenComesBack) {
  tree.help_lines = {"Help text"};
  const std::string start = StartScreen();
  Run([this](ScriptedKeyboard& k) {
    PressF1(k);
    k.Type("a\r ");
    k.Press(ExtendedKey(scan::kDown));
    k.Press(ExtendedKey(60));            // F2
    k.Press(std::string{'\0', '\x1B'});  // an extended key with Esc's code
  });
  EXPECT_TRUE(ShowingHelp());
  EXPECT_EQ(h->tev.rec.CurrentRecord, 0);

  Run([this](ScriptedKeyboard& k) {
    PressF1(k);
    k.Type("a\x1B");
  });
  EXPECT_EQ(ScreenGrids(), start);
  EXPECT_FALSE(h->tev.CommandsDimmed);
}

TEST_F(HelpScreenTest, AFileThatCannotBeReadEndsThroughTheFailureExit) {
  root = tree.Write();
  testing::MakeUnreadable(root + "/TEV.HLP");
  h = std::make_unique<testing::Harness>(root);
  h->keys.Press(ExtendedKey(scan::kF1));
  EXPECT_EQ(h->Run(), 1);
  EXPECT_EQ(h->output.str(),
            "\n  Cannot read TEV.HLP: Input/output error\n"
            "  Exiting with errorlevel 1, error code = D050.\n");
}

TEST_F(HelpScreenTest, AMissingFileIsReportedAndChangesNothing) {
  Run([](ScriptedKeyboard&) {});
  const std::string start = testing::TextGrid(h->screen());
  Run([this](ScriptedKeyboard& k) { PressF1(k); });
  const std::string message = h->tev.paths.HelpPath + " file not found!";
  EXPECT_NE(h->Text(19, 4, 52).find(message), std::string::npos) << h->Text(19, 4, 52);
  EXPECT_EQ(h->display.Bells(), 1);

  Run([this](ScriptedKeyboard& k) {
    PressF1(k);
    k.Pause(2100);
  });
  // The message box puts the description area back (in its own colours).
  EXPECT_EQ(testing::TextGrid(h->screen()), start);
}

}  // namespace
}  // namespace tev
