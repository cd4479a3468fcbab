// tev delete, undelete and permanent: the record state set as D and P on the
// record screen set it, the Sysop's and permanent records never deleted, on
// both record layouts.
#include <gtest/gtest.h>

#include "cli/change_tree.h"

namespace tev::testing {
namespace {

using StateCommands = ChangeTreeTest;

INSTANTIATE_TEST_SUITE_P(Layouts, StateCommands, ::testing::ValuesIn(kCliLayouts), LayoutName);

// #2 and #5 normal, #3 deleted, #4 permanent, #1 the Sysop.
TEST_P(StateCommands, TheStateOfTheUsersTakenAndNoOtherByte) {
  const struct {
    Arguments arguments;
    std::vector<std::pair<int, std::uint16_t>> states;  // record from 0, new state
    std::string output;
  } cases[] = {
      {{"delete", "#2", "Dave Jones"},
       {{1, kStateDeleted}, {4, kStateDeleted}},
       "#2 J\u00fcrgen M\u00fcller: state normal \u2192 deleted\n"
       "#5 Dave Jones: state normal \u2192 deleted\n"
       "2 users changed; the next purge takes deleted users out of the user file\n"},
      {{"delete", "#3"}, {}, "0 users changed\n"},
      {{"undelete", "--where", "level >= 0"},
       {{2, kStateNormal}},
       "#3 bob smith: state deleted \u2192 normal\n1 user changed\n"},
      {{"permanent", "bob smith", "#4"},
       {{2, kStatePermanent}},
       "#3 bob smith: state deleted \u2192 permanent\n1 user changed\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    WriteBytes(root + "/USER.BBS", before);
    const CommandResult r = Run(c.arguments);
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.output, c.output);
    std::string expected = before;
    for (const auto& [n, state] : c.states) {
      expected = With(expected, n, [&](UserRecord& u) { u.setRecordState(state); });
    }
    ExpectFiles(expected);
  }
}

// A run that takes the Sysop or a permanent user deletes nobody.
TEST_P(StateCommands, TheSysopAndPermanentUsersAreNotDeleted) {
  const struct {
    Arguments arguments;
    std::string error;
  } cases[] = {
      {{"delete", "#2", "Ada Sysop"},
       "tev: #1 Ada Sysop: TEV will not delete a Sysop record!; nothing changed\n"},
      {{"delete", "--where", "calls < 10"},
       "tev: #4 Twin: TEV will not delete a permanent record!; nothing changed\n"},
  };
  for (const auto& c : cases) {
    const CommandResult r = Run(c.arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.errors, c.error);
    EXPECT_EQ(FolderBytes(root), files_before);
  }
  const CommandResult dry = Run({"delete", "-n", "#2"});
  EXPECT_EQ(dry.status, 0) << dry.errors;
  EXPECT_EQ(dry.output,
            "#2 J\u00fcrgen M\u00fcller: state normal \u2192 deleted\n"
            "1 user would change (dry run)\n");
  EXPECT_EQ(FolderBytes(root), files_before);
}

}  // namespace
}  // namespace tev::testing
