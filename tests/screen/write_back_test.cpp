// Writing the record back while BBS nodes and other runs of the program
// write the same user file: merged changes, records that are gone, and
// write-backs that fail, as the operator sees them.
#include "screen/write_back.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bbs_builder/bbs_tree.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "support/bytes.h"
#include "support/key_names.h"
#include "support/live_run.h"
#include "support/write_protected_file.h"

namespace tev {
namespace {

using namespace testing::key_names;
using testing::LiveRun;

// Access one class down the list; nulls set to 77.
const testing::Keys kAccessOneDown = {"a", kUp, "\r"}, kNulls77 = {"n", kCtrlEnd, "77\r"};

// The tests edit record 2 in a LiveRun, change or lock the file from outside, then press Down,
// because the move is what starts the write-back.
class WriteBackScreenTest : public testing::LiveRunTest {
 protected:
  static constexpr std::size_t kRecord = kStartRecord;

  // A BBS node rewriting the record behind the program's back.
  void NodeWrites(std::size_t n, const std::function<void(UserRecord&)>& change) {
    // The whole file is read and written again, but only the 460 bytes of record n differ: record
    // 2 starts at byte 920. The file must hold record n in full, since the copy goes to that
    // offset without checking.
    testing::Bytes file = testing::ReadBytes(UserFile());
    UserRecord record = OnDisk(n);
    change(record);
    std::copy(record.image().begin(), record.image().end(), file.begin() + n * 460);
    testing::WriteBytes(UserFile(), file);
  }
};

// A fixed stamp to look for later: finding it in the file shows that the node's write survived the
// program's.
const DateStamp kLogoff{0x5A6E, 0x3A2F};

void ACallerLoggedOff(UserRecord& r) {
  // The sum is an int and is narrowed back to 16 bits, so a count of 65535 would become 0.
  r.setCallCount(static_cast<std::uint16_t>(r.callCount() + 1));
  r.setLastCallStamp(kLogoff);
}

TEST_F(WriteBackScreenTest, ANodesCallAndTheOperatorsAccessLevelBothReachTheFile) {
  LiveRun run(root);
  const UserRecord before = OnDisk(kRecord);
  ASSERT_FALSE(run.Keys(kAccessOneDown));
  const std::uint16_t level = run.h.tev.rec.record.accessLevel();
  // Had the keys left the level as it was, the check on the file below would pass with nothing
  // written.
  ASSERT_NE(level, before.accessLevel());
  // The node writes after the edit and before the move, so the program still holds the old call
  // count when it comes to save.
  NodeWrites(kRecord, ACallerLoggedOff);

  ASSERT_FALSE(run.Keys({kDown})) << "a merge without a clash asks nothing";

  const UserRecord after = OnDisk(kRecord);
  EXPECT_EQ(after.accessLevel(), level);
  EXPECT_EQ(after.callCount(), before.callCount() + 1);
  EXPECT_EQ(after.lastCallStamp(), kLogoff);
  EXPECT_EQ(run.h.tev.rec.CurrentRecord, 3);
}

TEST_F(WriteBackScreenTest, AFieldBothChangedKeepsTheOperatorsValueAndSaysSo) {
  LiveRun run(root);
  ASSERT_FALSE(run.Keys(kAccessOneDown));
  const std::uint16_t level = run.h.tev.rec.record.accessLevel();
  NodeWrites(kRecord, [](UserRecord& r) {
    ACallerLoggedOff(r);
    r.setAccessLevel(12345);
  });

  // The notice waits for a key.
  ASSERT_FALSE(run.Keys({kDown, " "}));

  EXPECT_TRUE(run.Showed("Changed on disk meanwhile too, written with your value:"));
  EXPECT_FALSE(run.Showed("accessLevel")) << "named by its label (see below)";
  EXPECT_FALSE(run.Showed("CallTot,")) << "only the fields both changed are named";
  EXPECT_EQ(OnDisk(kRecord).accessLevel(), level);
  EXPECT_EQ(OnDisk(kRecord).lastCallStamp(), kLogoff);
  EXPECT_EQ(run.h.tev.rec.CurrentRecord, 3) << "the move goes on after the notice";
}

// The notice names the fields as the record screen labels them, each label
// once: the birth date's day, month and year are one DOB.
TEST_F(WriteBackScreenTest, TheFieldsBothChangedAreNamedByTheirLabels) {
  LiveRun run(root);
  const testing::Keys birth_date = {"e",   kDown, kDown,    kDown,      kDown,
                                    kDown, "\r",  kCtrlEnd, "311299\r", "\x1B"};
  for (const testing::Keys& keys : {kAccessOneDown, kNulls77, birth_date}) {
    ASSERT_FALSE(run.Keys(keys));
  }
  NodeWrites(kRecord, [](UserRecord& r) {
    ACallerLoggedOff(r);
    r.setAccessLevel(12345);
    r.setNulls(5);
    r.setDobDay(2);
    r.setDobMonth(3);
    r.setDobYear(1950);
  });

  ASSERT_TRUE(run.Keys({kDown}));

  EXPECT_TRUE(run.Showed(" Nulls, DOB, Access "));
  EXPECT_FALSE(run.Showed("nulls")) << "not as the code names them";
}

TEST_F(WriteBackScreenTest, TwoRunsOnOneFileKeepEachOthersFields) {
  // Both runs load the record before either edits it. When the second saves, its own copy still
  // has the old access level, and writing that copy whole would undo the first run's change.
  LiveRun first(root), second(root);
  ASSERT_FALSE(first.Keys(kAccessOneDown));
  ASSERT_FALSE(second.Keys(kNulls77));
  const std::uint16_t level = first.h.tev.rec.record.accessLevel();

  ASSERT_FALSE(first.Keys({kDown}));
  ASSERT_FALSE(second.Keys({kDown}));

  EXPECT_EQ(OnDisk(kRecord).accessLevel(), level);
  EXPECT_EQ(OnDisk(kRecord).nulls(), 77);
}

TEST_F(WriteBackScreenTest, AFileCutBehindTheProgramsBackIsNotWrittenAndShownAsItIs) {
  LiveRun run(root);
  ASSERT_FALSE(run.Keys(kNulls77));
  testing::Bytes file = testing::ReadBytes(UserFile());
  // 1020 bytes leave records 0 and 1 whole and 100 bytes of record 2, the one being edited.
  file.resize(2 * 460 + 100);
  testing::WriteBytes(UserFile(), file);

  ASSERT_FALSE(run.Keys({kDown, " "}));

  EXPECT_TRUE(run.Showed("USER.BBS no longer holds this record in its place: nothing written."));
  EXPECT_TRUE(run.Showed("The screen shows what the file holds there now."));
  EXPECT_EQ(testing::ReadBytes(UserFile()), file);
  // LastRecord counts from zero, so 1 here matches the "2 of 2" on the screen.
  EXPECT_EQ(run.h.tev.rec.LastRecord, 1);
  EXPECT_EQ(run.h.tev.rec.CurrentRecord, 1) << "the last record there now";
  EXPECT_EQ(run.h.Text(2, 63, 14), "    2 of     2");
  EXPECT_FALSE(run.h.tev.rec.ModifiedFlag);
}

TEST_F(WriteBackScreenTest, AWriteProtectedFileKeepsTheEditOnTheScreenUntilAMoveGoesThrough) {
  LiveRun run(root);
  ASSERT_FALSE(run.Keys(kNulls77));
  const std::string before = testing::FileBytes(UserFile());
  {
    // The protection lasts as long as this object, so the closing brace makes the file writable
    // again for the retry below.
    testing::WriteProtectedFile locked(UserFile());

    ASSERT_FALSE(run.Keys({kDown, " "}));
    EXPECT_TRUE(run.Showed("Not saved! USER.BBS: Operation not permitted"));
    EXPECT_TRUE(run.Showed("The edit stays on the screen: move again to retry, Ctrl+U drops it."));

    EXPECT_EQ(testing::FileBytes(UserFile()), before);
    EXPECT_EQ(run.h.tev.rec.CurrentRecord, 2) << "the move is not carried out";
    EXPECT_EQ(run.h.Text(5, 71, 2), "77");
    EXPECT_TRUE(run.h.tev.rec.ModifiedFlag);
    // Nor is any other way off the record: the last record, the sort dialog
    // (whose box would take the Space were it opened), the user list,
    // restore mode, the purge.
    for (const testing::Keys& keys :
         {testing::Keys{"j", " "}, testing::Keys{"\x13", " "}, testing::Keys{"i", " "},
          testing::Keys{"\x12", "y", " "}, testing::Keys{"\x10", "y", " "}}) {
      ASSERT_FALSE(run.Keys(keys)) << keys[0];
      EXPECT_TRUE(run.Showed("Not saved! USER.BBS: Operation not permitted")) << keys[0];
      EXPECT_EQ(run.h.tev.rec.CurrentRecord, 2) << keys[0];
      EXPECT_FALSE(run.h.tev.rec.RestoreMode) << keys[0];
    }
  }

  // The same key that failed now succeeds without the value being typed again, which shows the
  // edit was kept whole through all the refused moves.
  ASSERT_FALSE(run.Keys({kDown}));
  EXPECT_EQ(run.h.tev.rec.CurrentRecord, 3);
  EXPECT_EQ(OnDisk(kRecord).nulls(), 77);
}

// The rows of the screen, as glyphs, that differ from a whole redraw of the
// record screen.
std::vector<std::string> RowsUnlikeAWholeRedraw(testing::Harness& h) {
  const Screen shown = h.screen();
  DrawWholeRecordScreen(h.tev);
  std::vector<std::string> rows;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (!(shown.At(row, column) == h.screen().At(row, column))) {
        rows.push_back(Cp437ToUtf8(testing::ScreenText(shown, row, 1, kScreenColumns)));
        break;
      }
    }
  }
  return rows;
}

// The purge's question is answered before the write-back fails: its box
// goes, and neither the notice nor a record read again is drawn over it.
TEST_F(WriteBackScreenTest, APurgeThatWaitsForAFailedWriteBackLeavesNoBoxBehind) {
  const struct {
    const char* why;
    testing::Keys notice_keys;
  } cases[] = {
      {"the notice put away", {" "}},
      {"the edit dropped in the notice", {"\x15"}},
  };
  for (const auto& c : cases) {
    LiveRun run(root);
    ASSERT_FALSE(run.Keys(kNulls77));
    {
      testing::WriteProtectedFile locked(UserFile());
      testing::Keys keys = {"\x10", "y"};
      keys.insert(keys.end(), c.notice_keys.begin(), c.notice_keys.end());
      ASSERT_FALSE(run.Keys(keys)) << c.why;
      EXPECT_TRUE(run.Showed("Not saved! USER.BBS: Operation not permitted")) << c.why;
    }
    EXPECT_EQ(RowsUnlikeAWholeRedraw(run.h), std::vector<std::string>{}) << c.why;
  }
}

TEST_F(WriteBackScreenTest, ARenameTheIndexCannotTakeIsNotWrittenAndSaysSo) {
  LiveRun run(root);
  const std::string user_file = testing::FileBytes(UserFile());
  const std::string index = testing::FileBytes(root + "/USER.IDX");
  ASSERT_FALSE(run.Keys({"e", "\r", kCtrlEnd, "Joe Sysop\r", "\x1B"}));
  {
    testing::WriteProtectedFile locked(root + "/USER.IDX");

    ASSERT_FALSE(run.Keys({kDown, "\x15"}));

    EXPECT_TRUE(run.Showed("Not saved! USER.IDX: Operation not permitted"));
    EXPECT_TRUE(run.Showed("USER.BBS is left as it was too, in step with its index."));
  }
  EXPECT_TRUE(testing::FileBytes(UserFile()) == user_file) << "the record is not written";
  EXPECT_TRUE(testing::FileBytes(root + "/USER.IDX") == index);
  EXPECT_EQ(run.h.tev.rec.record, OnDisk(kRecord)) << "Ctrl+U shows the record as it stands";
}

TEST_F(WriteBackScreenTest, CtrlUDropsTheEdit) {
  const struct {
    const char* why;
    testing::Keys keys;  // a move that fails, then the drop
  } cases[] = {
      {"in the notice", {kDown, "\x15"}},
      {"on the record screen", {kDown, " ", "\x15"}},
  };
  for (const auto& c : cases) {
    // Each case gets its own run; the file is never written, so both start from the same stored
    // value.
    LiveRun run(root);
    const std::uint8_t stored = OnDisk(kRecord).nulls();
    ASSERT_FALSE(run.Keys(kNulls77));
    const std::string before = testing::FileBytes(UserFile());
    {
      testing::WriteProtectedFile locked(UserFile());
      ASSERT_FALSE(run.Keys(c.keys)) << c.why;
    }
    EXPECT_FALSE(run.h.tev.rec.ModifiedFlag) << c.why;
    EXPECT_EQ(run.h.tev.rec.record.nulls(), stored) << c.why;
    // All three columns are compared, so a digit left over from 77 would be noticed.
    EXPECT_EQ(run.h.Text(5, 71, 3), FitText(std::to_string(stored), 3)) << c.why;
    // The file is writable again by now: an edit still pending would be saved by this move and
    // change the bytes.
    ASSERT_FALSE(run.Keys({kDown})) << c.why;
    EXPECT_EQ(testing::FileBytes(UserFile()), before) << c.why;
    EXPECT_EQ(run.h.tev.rec.CurrentRecord, 3) << c.why;
  }
}

// An extended key writes the record back before it is carried out, so that
// Ctrl+U after Alt+A drops the key but not the nulls changed before it.
TEST_F(WriteBackScreenTest, CtrlUDropsTheChangesSinceTheLastWriteBack) {
  LiveRun run(root);
  const std::uint32_t keys = OnDisk(kRecord).keys();
  ASSERT_FALSE(run.Keys(kNulls77));

  ASSERT_FALSE(run.Keys({ExtendedKey(30)}));  // Alt+A
  ASSERT_NE(run.h.tev.rec.record.keys(), keys);

  ASSERT_FALSE(run.Keys({"\x15"}));

  EXPECT_EQ(OnDisk(kRecord).nulls(), 77);
  EXPECT_EQ(OnDisk(kRecord).keys(), keys);
  EXPECT_EQ(run.h.tev.rec.record, OnDisk(kRecord));
  EXPECT_FALSE(run.h.tev.rec.ModifiedFlag);
}

// With the user file gone, Ctrl+U drops the edit all the same and says that
// the record cannot be read; TEV goes on, and once the file is back Ctrl+U
// reads the record from it.
TEST_F(WriteBackScreenTest, CtrlUWhileTheFileIsGoneDropsTheEditAndTEVGoesOn) {
  LiveRun run(root);
  const UserRecord stored = OnDisk(kRecord);
  const std::string before = testing::FileBytes(UserFile());
  ASSERT_FALSE(run.Keys(kNulls77));
  std::filesystem::remove(UserFile());

  ASSERT_TRUE(run.Keys({kDown, "\x15", "\x15"})) << "the notice waits for a key";

  EXPECT_TRUE(run.Showed("Not saved! USER.BBS: No such file or directory"));
  EXPECT_TRUE(run.Showed("USER.BBS: No such file or directory: the record cannot be read."));
  EXPECT_TRUE(run.Showed("Ctrl+U reads it again once the file is back."));
  EXPECT_FALSE(run.h.tev.rec.ModifiedFlag);
  EXPECT_EQ(run.h.tev.rec.record, stored);
  EXPECT_EQ(run.h.tev.rec.CurrentRecord, 2);

  testing::WriteBytes(UserFile(), before);
  NodeWrites(kRecord, ACallerLoggedOff);
  ASSERT_FALSE(run.Keys({"\x15"}));
  EXPECT_EQ(run.h.tev.rec.record, OnDisk(kRecord)) << "read from the file that is back";
  ASSERT_FALSE(run.Keys({kDown}));
  EXPECT_EQ(run.h.tev.rec.CurrentRecord, 3);
}

}  // namespace
}  // namespace tev
