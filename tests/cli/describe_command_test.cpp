// tev describe NODE FILE: the description run of --describe NODE FILE on
// copies of the Linux tree the BBS wrote, which holds node 1's last caller,
// at the same point of start-up: the user file is not needed.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_tree.h"
#include "cli/exit_status.h"
#include "support/bytes.h"
#include "support/real_bbs.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::RunCommand;

// Two copies of one tree, so that the command word and the option each start from the same bytes
// and their results can be compared file by file. Both copies get the same text to describe.
class DescribeCommand : public ::testing::Test {
 protected:
  DescribeCommand() {
    for (testing::ScratchFolder* bbs : {&by_word, &by_option}) {
      testing::CopyRealFiles(testing::kRealBbsWritten / "unix", *bbs);
      bbs->Write("caller.txt", "Calls from the word and the option alike\n");
    }
  }
  static CommandResult Run(const testing::ScratchFolder& bbs, const Arguments& arguments) {
    // The option naming the configuration goes in front, so the command word follows it instead of
    // being the first argument.
    Arguments command = {"-m", "etc/max.prm"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunCommand(bbs.Host(), command);
  }
  testing::ScratchFolder by_word, by_option;
};

TEST_F(DescribeCommand, DescribesAsTheOptionDoesWithoutTheUserFile) {
  // With the user file gone from both trees, a run that needed it could not end with status 0.
  for (testing::ScratchFolder* bbs : {&by_word, &by_option}) {
    fs::remove(bbs->Host("etc/user.bbs"));
  }
  const std::string last_user = testing::FileBytes(by_word.Host("lastus01.bbs"));
  const CommandResult word = Run(by_word, {"describe", "1", by_word.Host("caller.txt")});
  EXPECT_EQ(word.status, Errorlevel(ExitStatus::kDone)) << word.errors;
  EXPECT_EQ(word.output + word.errors, "");
  EXPECT_EQ(Run(by_option, {"--describe", "1", by_option.Host("caller.txt")}).status, 0);

  // Without this check, two runs that both did nothing would leave equal files and pass the
  // comparison below.
  EXPECT_NE(testing::FileBytes(by_word.Host("lastus01.bbs")), last_user);
  for (const char* name : {"lastus01.bbs", "etc/user.ext"}) {
    EXPECT_EQ(testing::FileBytes(by_word.Host(name)), testing::FileBytes(by_option.Host(name)))
        << name;
  }
  EXPECT_NE(testing::FileBytes(by_word.Host("etc/user.ext")).find("Calls from the word"),
            std::string::npos);
}

// What is wrong in the arguments ends with kUsage, what is wrong on disk with kFailure. 4294967296
// is 2 to the 32nd, which cut to 32 bits would be 0, so it checks that the number is refused and
// not wrapped into a valid node.
TEST_F(DescribeCommand, NodesFilesAndOperandsItRefuses) {
  const auto before = testing::FolderBytes(by_word.Host());
  const std::string caller = by_word.Host("caller.txt");
  struct Case {
    Arguments arguments;
    ExitStatus status;
    std::string says;  // on standard error
  } cases[] = {
      {{"describe", "1", by_word.Host("none.txt")}, ExitStatus::kFailure, "none.txt\" not found!"},
      {{"describe", "9", caller}, ExitStatus::kFailure, ""},  // no LASTUS09.BBS, no message
      {{"describe", "x1", caller}, ExitStatus::kUsage, "invalid node 'x1'"},
      {{"describe", "4294967296", caller}, ExitStatus::kUsage, "invalid node '4294967296'"},
      {{"describe", "1"}, ExitStatus::kUsage, "describe needs NODE and FILE"},
      {{"describe", "1", caller, "more"}, ExitStatus::kUsage, "unexpected argument 'more'"},
  };
  for (const Case& c : cases) {
    const CommandResult r = Run(by_word, c.arguments);
    const std::string what = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(r.status, Errorlevel(c.status)) << what << r.errors;
    EXPECT_EQ(r.output, "") << what;
    // Searching for an empty string succeeds in any text, so a case that expects silence needs
    // this exact check.
    if (c.says.empty()) {
      EXPECT_EQ(r.errors, "") << what;
    }
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << what << r.errors;
    // Compared inside EXPECT_TRUE, so a failure prints the arguments and not the bytes of the
    // whole tree. As each case must leave the tree alone, all of them can share it.
    EXPECT_TRUE(testing::FolderBytes(by_word.Host()) == before) << what;
  }
}

}  // namespace
}  // namespace tev
