// A user on-line on a BBS node: the mark on the record screen and the
// question before a change, with the files the nodes keep.
#include "screen/online_user.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bbs_builder/bbs_tree.h"
#include "support/bytes.h"
#include "support/key_names.h"
#include "support/live_run.h"

namespace tev {
namespace {

using namespace testing::key_names;
using testing::LiveRun;

// The box line under the title, as it shows the mark of node 1.
const std::string kMarked = "\xC4\xC4 ON-LINE node 1 \xC4\xC4";
const std::string kQuestion = "User is on-line on node 1: the BBS rewrites the record at logoff.";

class OnlineUserTest : public testing::LiveRunTest {
 protected:
  static constexpr std::size_t kRecord = kStartRecord;

  // Node 1 running with the user of the record as its caller, written as
  // the BBS writes it (the name in another case here).
  void CallerOnNodeOne(bool node_running = true) {
    const testing::Bytes file = testing::ReadBytes(UserFile());
    // Records are 460 bytes long and counted from zero, so record 2 would span bytes 920 to 1379.
    testing::Bytes caller(file.begin() + kRecord * 460, file.begin() + (kRecord + 1) * 460);
    // The name fills at most the first 36 bytes and ends early at a NUL; whatever follows it is
    // copied as stored.
    for (std::size_t i = 0; i < 36 && caller[i] != 0; ++i) {
      caller[i] = static_cast<std::uint8_t>(std::toupper(caller[i]));
    }
    testing::WriteBytes(root + "/LASTUS01.BBS", caller);
    if (node_running) testing::WriteBytes(root + "/ACTIVE01.BBS", "");
  }
  std::string UserFileBytes() const { return testing::FileBytes(UserFile()); }
  // Columns 59 to 78, twenty cells, exactly the length of kMarked.
  std::string Mark(const LiveRun& run) const { return run.h.Text(3, 59, 20); }
};

TEST_F(OnlineUserTest, TheMarkShowsWhileTheUsersNodeRuns) {
  const std::string line(20, '\xC4');
  const struct {
    const char* why;
    bool node_running;
    std::string mark;
  } cases[] = {
      {"node 1 running", true, kMarked},
      {"no ACTIVE01.BBS", false, line},
  };
  for (const auto& c : cases) {
    // Both cases use one folder, so the file left by the first has to go, or node 1 would still
    // count as running in the second.
    std::filesystem::remove(root + "/ACTIVE01.BBS");
    CallerOnNodeOne(c.node_running);
    LiveRun run(root);
    EXPECT_EQ(Mark(run), c.mark) << c.why;
    ASSERT_FALSE(run.Keys({kDown}));
    EXPECT_EQ(Mark(run), line) << c.why << ": the next user is not on-line";
    ASSERT_FALSE(run.Keys({ExtendedKey(scan::kUp)}));
    EXPECT_EQ(Mark(run), c.mark) << c.why;
  }
}

TEST_F(OnlineUserTest, TheMarkIsInTheAlertColours) {
  CallerOnNodeOne();
  LiveRun run(root);
  const Palette& p = run.h.tev.palette;
  // The mark starts at column 59 with two line characters and a space, which puts the hyphen of
  // ON-LINE at column 64.
  EXPECT_EQ(run.h.Foreground(3, 64), p[12]);
  EXPECT_EQ(run.h.Background(3, 64), p.BackScreen);
  EXPECT_EQ(run.h.Foreground(3, 59), p.LabelText) << "the line keeps the frame's colours";
}

TEST_F(OnlineUserTest, AChangeAsksFirstAndNoLeavesTheRecordAlone) {
  CallerOnNodeOne();
  LiveRun run(root);
  const std::string before = UserFileBytes();

  // The last key has to reach the record screen: after the "N" it moves on to the next record,
  // which the check of CurrentRecord confirms.
  ASSERT_FALSE(run.Keys({"n", "N", kDown}));

  EXPECT_TRUE(run.Showed(kQuestion));
  EXPECT_TRUE(run.Showed("Change anyway?"));
  EXPECT_EQ(UserFileBytes(), before) << "the nulls editor never opened";
  EXPECT_EQ(run.h.tev.rec.CurrentRecord, 3);
}

TEST_F(OnlineUserTest, YesChangesTheRecordAndIsAskedOncePerChange) {
  CallerOnNodeOne();
  LiveRun run(root);

  ASSERT_FALSE(run.Keys({"n", "y", kCtrlEnd, "77\r"}));
  EXPECT_TRUE(run.Showed(kQuestion));
  // No "y" is typed this time, because the agreement given for the first change still holds for
  // this record.
  ASSERT_FALSE(run.Keys({"n", kCtrlEnd, "78\r"}));
  EXPECT_FALSE(run.Showed(kQuestion)) << "the change made is already agreed to";
  // The operator leaves the record before the file is read; byte 134 of the record must then hold
  // the second value, 78, and not 77.
  ASSERT_FALSE(run.Keys({kDown}));

  EXPECT_EQ(static_cast<std::uint8_t>(UserFileBytes()[kRecord * 460 + 134]), 78);
}

TEST_F(OnlineUserTest, ACallerWhoLoggedOnAfterTheLoadIsFoundAtTheChange) {
  LiveRun run(root);
  ASSERT_EQ(Mark(run), std::string(20, '\xC4'));
  // The node's files appear only after the start, so the change command has to look at them afresh
  // instead of relying on what was found at the load.
  CallerOnNodeOne();

  ASSERT_FALSE(run.Keys({"n", "N"}));

  EXPECT_TRUE(run.Showed(kQuestion));
  EXPECT_EQ(Mark(run), kMarked);
}

}  // namespace
}  // namespace tev
