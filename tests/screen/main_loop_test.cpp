// The key loop from start-up on: navigation, write-back before moving, and
// the keys of the loop itself.
#include "screen/main_loop.h"

#include <gtest/gtest.h>

#include <fstream>

#include "bbs_builder/bbs_tree.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

using testing::FileBytes;

// Writes 25 sample users to a scratch folder once per test, then starts the program afresh for
// each Run over those same files. Bytes stored by one Run are therefore there for the next, while
// the harness with its screen and record buffer is replaced.
class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    builder::BbsTree tree;
    tree.root = folder.Host();
    for (int n = 0; n < 25; ++n) tree.users.push_back(builder::SampleUser(n));
    root = tree.Write();
    user_file = root + "/USER.BBS";
  }
  // Starts the program and runs the keys; returns the harness for reading.
  testing::Harness& Run(const std::function<void(ScriptedKeyboard&)>& keys,
                        const std::string& tail = "") {
    // The assignment destroys the previous harness, so a reference returned by an earlier Run must
    // not be used after this.
    h = testing::RunWithKeys(root, keys, tail);
    return *h;
  }
  std::string Title() { return h->Text(2, 63, 14); }

  testing::ScratchFolder folder;
  std::string root, user_file;
  std::unique_ptr<testing::Harness> h;
};

TEST_F(MainLoopTest, NavigationKeysMoveAndClamp) {
  // The /g switch counts records from 1 and expected from 0: /g21 starts at index 20, PgDn adds
  // ten and is held at the last index 24, PgUp gives 10. From /g3, index 2, PgUp stops at 0.
  struct Case {
    std::string start;
    std::vector<int> scans;
    int expected;  // zero-based record
  } cases[] = {
      {"", {scan::kUp}, 0},
      {"", {scan::kDown, scan::kRight}, 2},
      {"", {scan::kEnd}, 24},
      {"", {scan::kEnd, scan::kHome}, 0},
      {"", {scan::kPgDn, scan::kPgDn}, 20},
      {"/g21", {scan::kPgDn}, 24},
      {"/g21", {scan::kPgUp}, 10},
      {"/g3", {scan::kPgUp}, 0},
      {"/g5", {scan::kLeft, scan::kUp}, 2},
      {"", {scan::kEnd, scan::kDown}, 24},
  };
  for (const Case& c : cases) {
    Run(
        [&](ScriptedKeyboard& k) {
          for (int s : c.scans) k.Press(ExtendedKey(s));
        },
        c.start);
    EXPECT_EQ(h->tev.rec.CurrentRecord, c.expected) << c.start;
    char title[32];
    // Two five-wide numbers and the four characters between them fill the 14 columns that Title
    // reads.
    std::snprintf(title, sizeof title, "%5d of %5d", c.expected + 1, 25);
    EXPECT_EQ(Title(), title) << c.start;
  }
}

TEST_F(MainLoopTest, ShowsTheLoadedUserAfterMoving) {
  Run([](ScriptedKeyboard& k) { k.Press(ExtendedKey(scan::kDown)); });
  UserRecord second = builder::SampleUser(1);
  // The name comes with NUL padding, which the screen shows as blanks, so it is converted before
  // the comparison.
  EXPECT_EQ(h->Text(4, 3, 36), [&] {
    std::string name = second.userName();
    for (char& c : name)
      if (c == '\0') c = ' ';
    return name;
  }());
}

// F2 stands among the cases because it moves nowhere and still stores the change: the write
// depends on a key reaching the loop, not on a new position.
TEST_F(MainLoopTest, ChangedRecordIsWrittenBackBeforeEveryMove) {
  const std::string before = FileBytes(user_file);
  struct Case {
    std::string name;
    std::function<void(ScriptedKeyboard&)> leave;
  } cases[] = {
      {"Down", [](ScriptedKeyboard& k) { k.Press(ExtendedKey(scan::kDown)); }},
      {"F2 (no meaning)", [](ScriptedKeyboard& k) { k.Press(ExtendedKey(60)); }},
      {"1", [](ScriptedKeyboard& k) { k.Type("1"); }},
      {"J", [](ScriptedKeyboard& k) { k.Type("j"); }},
  };
  for (const Case& c : cases) {
    // The previous case left 77 in the file; without this reset the next one would pass even if
    // nothing were written.
    testing::WriteBytes(user_file, before);
    Run(
        [&](ScriptedKeyboard& k) {
          k.Type("n");
          k.Press(ExtendedKey(scan::kCtrlEnd));
          k.Type("77\r");
          c.leave(k);
        },
        "/g3");
    std::string expected = before;
    // Record 3 has index 2, so its image starts at byte 2 * 460 = 920 and the nulls byte lies at
    // its layout offset behind that.
    expected[2 * 460 + kDosLayout[UserField::nulls].offset] = 77;
    EXPECT_EQ(FileBytes(user_file), expected) << c.name;
    EXPECT_FALSE(h->tev.rec.ModifiedFlag) << c.name;
  }
}

TEST_F(MainLoopTest, NothingIsWrittenWithoutAChange) {
  const std::string before = FileBytes(user_file);
  Run([](ScriptedKeyboard& k) {
    k.Press(ExtendedKey(scan::kDown));
    k.Press(ExtendedKey(scan::kEnd));
    k.Type("1j=");
  });
  EXPECT_EQ(FileBytes(user_file), before);
}

TEST_F(MainLoopTest, LowerAndUpperCaseKeysActAlike) {
  Run([](ScriptedKeyboard& k) { k.Type("J"); });
  EXPECT_EQ(h->tev.rec.CurrentRecord, 24);
  Run([](ScriptedKeyboard& k) { k.Type("j1"); });
  EXPECT_EQ(h->tev.rec.CurrentRecord, 0);
}

TEST_F(MainLoopTest, EqualsFlipsThePasswordDisplayWithoutChangingTheConfiguration) {
  Run([](ScriptedKeyboard& k) { k.Type("="); }, "/g2");
  EXPECT_TRUE(h->tev.config.ShowPassword);
  EXPECT_FALSE(h->tev.config.ConfigChanged);
  std::string password = h->tev.rec.record.password();
  EXPECT_EQ(h->Text(4, 49, 16).substr(0, 4), password.substr(0, 4));
  EXPECT_EQ(h->Foreground(4, 49), 14);
  EXPECT_EQ(h->Background(4, 49), 0);
}

TEST_F(MainLoopTest, UnknownKeysAreIgnored) {
  const std::string before = FileBytes(user_file);
  Run(
      [](ScriptedKeyboard& k) {
        k.Type("QZ~\x01");
        k.Press(ExtendedKey(21));   // Alt+Y
        k.Press(ExtendedKey(129));  // Alt+0
      },
      "/g4");
  // /g4 is index 3, away from both ends, so a key wrongly taken for a move in either direction
  // would show.
  EXPECT_EQ(h->tev.rec.CurrentRecord, 3);
  EXPECT_EQ(FileBytes(user_file), before);
}

}  // namespace
}  // namespace tev
