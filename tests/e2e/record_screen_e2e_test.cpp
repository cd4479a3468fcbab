// The real binary in a real terminal (tmux): terminal output, key decoding,
// colours and write-back on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "bbs_builder/bbs_tree.h"
#include "e2e/tmux_session.h"
#include "support/bytes.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

using testing::FileBytes;

using testing::PaneCell;
using testing::TmuxSession;

class RecordScreenEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    builder::BbsTree tree;
    tree.root = folder.Host();
    for (int n = 0; n < 12; ++n) tree.users.push_back(builder::SampleUser(n));
    root = tree.Write();
  }
  testing::ScratchFolder folder;
  std::string root;
};

TEST_F(RecordScreenEndToEnd, BrowsesEditsAndWritesBack) {
  TmuxSession tmux(root, "");
  ASSERT_TRUE(tmux.WaitFor("Tevaros User Editor")) << ::testing::PrintToString(tmux.Lines());
  auto lines = tmux.Lines();
  ASSERT_GE(lines.size(), 24u);
  EXPECT_EQ(lines[0].substr(0, 3), "\xE2\x94\x8C");  // ┌ in the top left corner
  EXPECT_NE(lines[1].find("Record     1 of    12"), std::string::npos) << lines[1];

  // Box lines in LabelText (yellow) on BackScreen (blue) in the default scheme.
  auto cells = tmux.Cells();
  EXPECT_EQ(cells[0][0].glyph, "\xE2\x94\x8C");
  EXPECT_EQ(cells[0][0].foreground, 11);  // DOS 14 yellow is ANSI bright 3
  EXPECT_EQ(cells[0][0].background, 4);   // DOS 1 blue is ANSI 4

  tmux.SendKeys("End");
  ASSERT_TRUE(tmux.WaitFor("Record    12 of    12"));
  tmux.SendKeys("Home");
  ASSERT_TRUE(tmux.WaitFor("Record     1 of    12"));

  const std::string before = FileBytes(root + "/USER.BBS");
  tmux.SendText("n");
  tmux.SendKeys("C-End");  // clears the field from the cursor on
  tmux.SendText("42");
  tmux.SendKeys("Enter Down");
  ASSERT_TRUE(tmux.WaitFor("Record     2 of    12"));
  const std::string after = FileBytes(root + "/USER.BBS");
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(static_cast<unsigned char>(after[kDosLayout[UserField::nulls].offset]), 42);
  std::string expected = before;
  expected[kDosLayout[UserField::nulls].offset] = 42;
  EXPECT_EQ(after, expected) << "only the nulls byte of record 1 may change";

  tmux.SendKeys("C-c");
  EXPECT_TRUE(tmux.WaitUntilDead());
}

TEST_F(RecordScreenEndToEnd, QuitFromTheMenuBarEndsWithErrorlevelZero) {
  TmuxSession tmux(root, "");
  ASSERT_TRUE(tmux.WaitFor("Tevaros User Editor"));
  tmux.SendKeys("Escape");
  ASSERT_TRUE(tmux.WaitFor("Configuration"));
  tmux.SendKeys("Enter");  // the bar opens on Quit
  ASSERT_TRUE(tmux.WaitUntilDead()) << ::testing::PrintToString(tmux.Lines());
  EXPECT_EQ(tmux.ExitStatus(), 0);
}

// Ctrl+C raises SIGINT, Ctrl+\\ SIGQUIT: either ends the program at once and
// leaves the terminal as it was.
TEST_F(RecordScreenEndToEnd, CtrlCAndCtrlBackslashEndAtOnceWithoutWriting) {
  const std::string before = FileBytes(root + "/USER.BBS");
  const std::pair<std::string, int> cases[] = {{"C-c", 130}, {"'C-\\'", 131}};
  for (const auto& [key, status] : cases) {
    TmuxSession tmux(root, "");
    ASSERT_TRUE(tmux.WaitFor("Tevaros User Editor"));
    tmux.SendKeys(key);
    ASSERT_TRUE(tmux.WaitUntilDead()) << key << ::testing::PrintToString(tmux.Lines());
    EXPECT_EQ(tmux.ExitStatus(), status) << key;
    const auto modes = tmux.ModesAfterExit();
    for (const std::string mode : {"echo", "icanon", "isig"}) {
      EXPECT_TRUE(std::find(modes.begin(), modes.end(), mode) != modes.end())
          << mode << " is off after " << key;
    }
    EXPECT_EQ(FileBytes(root + "/USER.BBS"), before) << key;
  }
}

// A terminal without colours: the cursor row of a pick list is in reverse
// video, the hot keys of the other rows only bold, in a colour scheme and
// in Mono.
TEST_F(RecordScreenEndToEnd, WithoutColoursThePickListCursorIsInReverseVideo) {
  for (const std::string& arguments : {std::string(""), std::string("/b")}) {
    SCOPED_TRACE(arguments);
    TmuxSession tmux(root, arguments, 80, 25, {{"TERM", "vt100"}});
    ASSERT_TRUE(tmux.WaitFor("Tevaros User Editor")) << ::testing::PrintToString(tmux.Lines());
    tmux.SendText("a");
    std::string top_line = "\xE2\x94\x8C";  // the list's frame: "┌", 12 "─", "┐"
    for (int i = 0; i < 12; ++i) top_line += "\xE2\x94\x80";
    ASSERT_TRUE(tmux.WaitFor(top_line + "\xE2\x94\x90")) << ::testing::PrintToString(tmux.Lines());
    const auto cells = tmux.Cells();
    int cursor_rows = 0;
    for (int row = 6; row <= 17; ++row) {  // the list's item rows, columns 25-36
      const std::vector<PaneCell>& line = cells[static_cast<std::size_t>(row - 1)];
      ASSERT_GE(line.size(), 36u) << "row " << row;
      const bool cursor = line[24].reverse;
      cursor_rows += cursor;
      for (int column = 25; column <= 36; ++column) {
        EXPECT_EQ(line[static_cast<std::size_t>(column - 1)].reverse, cursor)
            << "row " << row << ", column " << column;
      }
      if (!cursor && line[25].glyph != " ") {
        EXPECT_GE(line[25].foreground, 8) << "the hot key is bold, row " << row;
      }
    }
    EXPECT_EQ(cursor_rows, 1);
    tmux.SendKeys("C-c");
    EXPECT_TRUE(tmux.WaitUntilDead());
  }
}

TEST_F(RecordScreenEndToEnd, SmallTerminalGetsAMessage) {
  TmuxSession tmux(root, "", 70, 20);
  EXPECT_TRUE(tmux.WaitFor("80"));
  auto lines = tmux.Lines();
  std::string all;
  for (const auto& line : lines) all += line;
  EXPECT_EQ(all.find("Tevaros"), std::string::npos);
}

TEST_F(RecordScreenEndToEnd, LargeTerminalShowsTheScreenInItsMiddle) {
  TmuxSession tmux(root, "", 100, 40);
  ASSERT_TRUE(tmux.WaitFor("Tevaros User Editor"));
  auto lines = tmux.Lines();
  ASSERT_GE(lines.size(), 33u);
  // Seven rows above and ten columns left of it.
  EXPECT_EQ(lines[6].find_first_not_of(' '), std::string::npos) << lines[6];
  EXPECT_EQ(lines[7].substr(0, 13), std::string(10, ' ') + "\xE2\x94\x8C") << lines[7];
  EXPECT_EQ(lines[30].substr(0, 13), std::string(10, ' ') + "\xE2\x94\x94") << lines[30];
  EXPECT_EQ(lines[32].find_first_not_of(' '), std::string::npos) << lines[32];
}

}  // namespace
}  // namespace tev
