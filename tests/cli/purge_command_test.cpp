// tev purge: the batch purge of --purge with the Unix form's statuses, and
// its dry run, which writes who would go to standard output and changes no
// byte of the BBS's files.
#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "cli/cli_tree.h"
#include "cli/exit_status.h"
#include "platform/file_lock.h"
#include "state/purge_rule.h"
#include "support/bytes.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

using testing::CommandResult;
using testing::FileBytes;
using testing::RunCommand;

int Status(ExitStatus status) {
  return Errorlevel(status);
}

// The users of CliUsers: the deleted bob smith goes, and Jürgen Müller of
// Limited, who last called in 2024, as the settings say; the permanent Twin
// of Limited stays.
builder::BbsTree PurgeTree(const std::string& root, const testing::CliLayout& layout) {
  builder::BbsTree tree;
  tree.root = root;
  tree.layout = layout.layout;
  tree.record_length20 = layout.length20;
  tree.users = testing::CliUsers();
  tree.descriptions[2] = "Runs the games door.";
  Config config;
  SetPurgeRule(config, 2, {true, 365, 0});  // Limited
  config.SetLogFileName("PURGE.LOG");
  tree.config = config.record;
  return tree;
}

std::vector<std::string> NamesIn(const std::string& bytes, std::size_t size) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
    names.push_back(testing::CString(bytes, at));
  }
  return names;
}

class PurgeCommand : public ::testing::TestWithParam<testing::CliLayout> {
 protected:
  testing::ScratchFolder folder;
};

TEST_P(PurgeCommand, TheDryRunNamesWhoWouldGoThenThePurgeTakesThem) {
  const std::string root = PurgeTree(folder.Host(), GetParam()).Write();
  const auto before = testing::FolderBytes(root);
  const CommandResult dry = RunCommand(root, {"purge", "--dry-run"});
  EXPECT_EQ(dry.status, Status(ExitStatus::kDone)) << dry.errors;
  EXPECT_EQ(dry.output,
            "#2 J\u00fcrgen M\u00fcller: Days less than 365.\n"
            "#3 bob smith: Deleted flag set.\n"
            "2 users would be purged\n");
  EXPECT_EQ(dry.errors, "");
  EXPECT_TRUE(testing::FolderBytes(root) == before) << "no byte, log line, lock or job record";

  const CommandResult purge = RunCommand(root, {"purge"});
  EXPECT_EQ(purge.status, Status(ExitStatus::kDone)) << purge.errors;
  EXPECT_EQ(purge.output, "") << "its report is a message, as every command's";
  // The name padded to 36 columns, the reason after its blank.
  EXPECT_NE(purge.errors.find(" J\u00fcrgen M\u00fcller" + std::string(24, ' ') +
                              "Days less than 365.\n bob smith"),
            std::string::npos)
      << purge.errors;
  EXPECT_NE(purge.errors.find(" Finished purging!  Purged 2 user(s).\n"), std::string::npos);
  const std::size_t image = GetParam().layout->recordSize;
  EXPECT_EQ(NamesIn(FileBytes(root + "/USER.PRG"), image),
            (std::vector<std::string>{"J\x81rgen M\x81ller", "bob smith"}));

  // A purge that purges nobody is done; a dry run that finds nobody is not.
  const CommandResult again = RunCommand(root, {"purge", "--dry-run"});
  EXPECT_EQ(again.status, Status(ExitStatus::kNothingMatched));
  EXPECT_EQ(again.output, "0 users would be purged\n");
  EXPECT_EQ(RunCommand(root, {"purge"}).status, Status(ExitStatus::kDone));
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, PurgeCommand, ::testing::ValuesIn(testing::kCliLayouts),
                         [](const auto& test) { return std::string(test.param.name); });

// Each end of the word beside the errorlevel the option keeps for it, on a
// fresh tree each; a refused or failed purge leaves every file as it was.
TEST(PurgeCommandEnds, RefusalsAndFailuresHaveTheirOwnStatus) {
  enum class Setup { kNodeOnLine, kLockHeld, kEveryoneDeleted, kNone };
  struct Case {
    const char* what;
    Setup setup;
    Arguments arguments;
    int status;
    const char* says;  // on standard error, or for a dry run on standard output
  } cases[] = {
      {"a node on line", Setup::kNodeOnLine, {"purge"}, 2, "ACTIVE*.BBS Found!  Purge Later..."},
      {"a node on line", Setup::kNodeOnLine, {"--purge"}, 0, "ACTIVE*.BBS Found!"},
      {"a node on line", Setup::kNodeOnLine, {"purge", "--dry-run"}, 0, "2 users would be"},
      {"another TEV's job", Setup::kLockHeld, {"purge"}, 2, "try again later"},
      {"another TEV's job", Setup::kLockHeld, {"--purge"}, 0, "try again later"},
      {"everyone deleted", Setup::kEveryoneDeleted, {"purge"}, 1, "would be left empty"},
      {"everyone deleted",
       Setup::kEveryoneDeleted,
       {"purge", "--dry-run"},
       1,
       "Nothing would be purged: USER.BBS would be left empty\n"},
      {"an operand", Setup::kNone, {"purge", "now"}, 4, "unexpected argument 'now'"},
  };
  for (const Case& c : cases) {
    testing::ScratchFolder folder;
    builder::BbsTree tree = PurgeTree(folder.Host(), testing::kCliLayouts[0]);
    if (c.setup == Setup::kNodeOnLine) tree.active_nodes = {1};
    if (c.setup == Setup::kEveryoneDeleted) {
      for (UserRecord& user : tree.users) user.setRecordState(kStateDeleted);
    }
    const std::string root = tree.Write();
    std::optional<std::variant<FileLock, FileLock::Refusal>> lock;
    if (c.setup == Setup::kLockHeld) lock.emplace(FileLock::Take(root + "/TEV.LCK"));
    const auto before = testing::FolderBytes(root);
    const CommandResult r = RunCommand(root, c.arguments);
    const std::string what = c.what + (" " + ::testing::PrintToString(c.arguments));
    EXPECT_EQ(r.status, c.status) << what << r.output << r.errors;
    const bool dry = c.arguments.size() > 1 && c.arguments[1] == "--dry-run";
    const bool option = c.arguments[0] == "--purge";
    EXPECT_NE((dry || option ? r.output : r.errors).find(c.says), std::string::npos)
        << what << r.output << r.errors;
    auto after = testing::FolderBytes(root);
    // A purge that failed on its way logs that it purged nobody.
    if (c.setup == Setup::kEveryoneDeleted && !dry) {
      EXPECT_NE(after[root + "/PURGE.LOG"].find("End, failed: "), std::string::npos) << what;
      after.erase(root + "/PURGE.LOG");
    }
    EXPECT_TRUE(after == before) << what;
  }
}

}  // namespace
}  // namespace tev
