// tev sort KEYS: the batch sort of --sort KEYS, its keys checked as the
// option checks them, its refusal status 2.
#include <gtest/gtest.h>

#include "cli/cli_tree.h"
#include "cli/exit_status.h"
#include "support/bytes.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

using testing::CommandResult;
using testing::RunCommand;

// Checks that the sort command does what the --sort option does and refuses what it must. One test
// sorts two equal trees, one by each way, and compares the resulting folders file by file. The
// other runs bad keys and a busy node against a single tree, which has to stay the same
// throughout.
class SortCommand : public ::testing::TestWithParam<testing::CliLayout> {};

// The word and the option, each on a copy of the tree, leave the same files.
TEST_P(SortCommand, SortsAndSavesAsTheOptionDoes) {
  testing::ScratchFolder by_word, by_option;
  const std::string word_root = testing::WriteCliTree(by_word.Host(), GetParam());
  const std::string option_root = testing::WriteCliTree(by_option.Host(), GetParam());
  const std::string old = testing::FileBytes(word_root + "/USER.BBS");
  const CommandResult word = RunCommand(word_root, {"sort", "l1"});
  EXPECT_EQ(word.status, Errorlevel(ExitStatus::kDone)) << word.errors;
  // Progress goes to the error stream, so standard output stays empty even when the sort succeeds.
  EXPECT_EQ(word.output, "");
  EXPECT_NE(word.errors.find("  Finished!"), std::string::npos) << word.errors;
  EXPECT_EQ(RunCommand(option_root, {"--sort", "l1"}).status, 0);

  const std::string sorted = testing::FileBytes(word_root + "/USER.BBS");
  // Without this check, two sorts that both did nothing would still compare as equal.
  EXPECT_NE(sorted, old);
  EXPECT_EQ(testing::FileBytes(word_root + "/USER.BAK"), old);
  auto word_files = testing::FolderBytes(word_root);
  auto option_files = testing::FolderBytes(option_root);
  // The loop tests only w against its end, so unequal sizes must stop the test before o can run
  // past its own.
  ASSERT_EQ(word_files.size(), option_files.size());
  for (auto w = word_files.begin(), o = option_files.begin(); w != word_files.end(); ++w, ++o) {
    // The paths begin with different scratch folders, so the roots are cut off. Within each map
    // the prefix is the same, so both keep the same order.
    EXPECT_EQ(w->first.substr(word_root.size()), o->first.substr(option_root.size()));
    EXPECT_TRUE(w->second == o->second) << w->first;
  }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, SortCommand, ::testing::ValuesIn(testing::kCliLayouts),
                         [](const auto& test) { return std::string(test.param.name); });

// Node 2 is active for all the cases, yet only the valid keys "l1" meet that refusal; bad keys
// give the usage status instead, so they are checked first.
TEST(SortCommandEnds, KeysTheOptionRefusesAndAnOnLineNodeChangeNothing) {
  testing::ScratchFolder folder;
  builder::BbsTree tree;
  tree.root = folder.Host();
  tree.users = testing::CliUsers();
  tree.active_nodes = {2};
  const std::string root = tree.Write();
  const auto before = testing::FolderBytes(root);
  struct Case {
    Arguments arguments;
    ExitStatus status;
    const char* says;
  } cases[] = {
      {{"sort", "l1"}, ExitStatus::kRefused, "Active File Found!  Sort/Save Later..."},
      {{"sort"}, ExitStatus::kUsage, "no KEYS given"},
      {{"sort", "lz"}, ExitStatus::kUsage, "invalid sort keys 'lz'"},
      {{"sort", "LAC"}, ExitStatus::kUsage, "invalid sort keys 'LAC'"},
      {{"sort", "N"}, ExitStatus::kUsage, "invalid sort keys 'N'"},
      {{"sort", "l", "1"}, ExitStatus::kUsage, "unexpected argument '1'"},
  };
  for (const Case& c : cases) {
    const CommandResult r = RunCommand(root, c.arguments);
    const std::string what = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(r.status, Errorlevel(c.status)) << what << r.errors;
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << what << r.errors;
    EXPECT_EQ(r.output, "") << what;
    EXPECT_TRUE(testing::FolderBytes(root) == before) << what;
  }
}

}  // namespace
}  // namespace tev
