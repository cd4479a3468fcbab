// tev rename: the name and the BBS's name index entry with it, as the record
// screen's editor writes them, on both record layouts and the BBS's trees.
#include <gtest/gtest.h>

#include "cli/change_tree.h"
#include "support/real_bbs.h"
#include "userfile/user_index.h"

namespace tev::testing {
namespace {

using RenameCommand = ChangeTreeTest;

// Runs tev rename and compares the bytes of the whole folder with a map taken before the run, in
// which only the expected edits were made. An extra file or a changed byte elsewhere therefore
// fails as surely as a wrong name. Two files take part in a rename: the user record holds the
// name, and the index holds its hash at the same record number.
INSTANTIATE_TEST_SUITE_P(Layouts, RenameCommand, ::testing::ValuesIn(kCliLayouts), LayoutName);

TEST_P(RenameCommand, TheNameAndItsIndexEntryChange) {
  const CommandResult r = Run({"rename", "J\u00fcrgen M\u00fcller", "J\u00fcrgen Meyer"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.output,
            "#2 J\u00fcrgen M\u00fcller: name J\u00fcrgen M\u00fcller \u2192 J\u00fcrgen Meyer\n"
            "1 user changed\n");
  std::map<std::string, std::string> expected = files_before;
  expected[root + "/USER.BBS"] =
      With(before, 1, [](UserRecord& u) { u.setUserName("J\x81rgen Meyer"); });
  // Index entries are 8 bytes, so record 1 (shown as #2) starts at byte 8, with the name's hash
  // first. The hash is taken over the stored bytes, where ü is the single byte 0x81, not over the
  // UTF-8 typed.
  PutLong(expected[root + "/USER.IDX"], 8,
          NameHash("J\x81rgen Meyer", GetParam().layout->indexHash));
  EXPECT_EQ(FolderBytes(root), expected);
}

TEST_P(RenameCommand, ANameAnotherUserHasIsRefused) {
  const struct {
    Arguments arguments;
    int status;
    std::string error;
  } cases[] = {
      {{"rename", "#2", "COUNTESS"},
       2,
       "tev: the name 'COUNTESS' is taken: #1 Ada Sysop has it as alias; nothing changed\n"},
      {{"rename", "#5", "twin"},
       2,
       "tev: the name 'twin' is taken: #3 bob smith has it as alias; nothing changed\n"},
      {{"rename", "#2", ""},
       4,
       "tev: bad value for name: '' (a user needs a name); nothing changed\n"},
      {{"rename", "#2"}, 4, "tev: rename takes USER and NEWNAME"},
  };
  // The cases share one tree, so each relies on the one before having written nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const CommandResult r = Run(c.arguments);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.errors.starts_with(c.error)) << r.errors;
    EXPECT_EQ(FolderBytes(root), files_before);
  }
  // A new spelling of the user's own name is no other user's.
  const CommandResult own = Run({"rename", "#5", "DAVE JONES"});
  // This run is accepted and may write, so it stands after the loop that compares with
  // files_before.
  EXPECT_EQ(own.status, 0) << own.errors;
}

// The BBS's own index entry of Prince, rewritten with the build's hash.
class RenameOnTheBbsTrees : public ::testing::TestWithParam<Build> {
 protected:
  RenameOnTheBbsTrees() { CopyRealFiles(kRealBbsWritten / GetParam().folder, folder); }
  ScratchFolder folder;
};

TEST_P(RenameOnTheBbsTrees, TheRecordAndTheIndexEntryAloneChange) {
  const RecordLayout& layout = *GetParam().layout;
  std::map<std::string, std::string> expected = FolderBytes(folder.Host());
  // The fourth record, counted from 0 as 3, starts at 3 * recordSize; its index entry starts at
  // byte 24.
  PutText(expected[folder.Host("etc/user.bbs")],
          3 * layout.recordSize + layout[UserField::userName].offset, "Prince Nelson");
  PutLong(expected[folder.Host("etc/user.idx")], 3 * 8,
          NameHash("Prince Nelson", layout.indexHash));
  const CommandResult r =
      RunCommand(folder.Host(), {"-m", "etc/max.prm", "rename", "prince", "Prince Nelson"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(FolderBytes(folder.Host()), expected);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, RenameOnTheBbsTrees, ::testing::ValuesIn(kBuilds), BuildName);

}  // namespace
}  // namespace tev::testing
