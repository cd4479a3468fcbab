// The real binary under a file size limit and with a report nobody can
// read: no job dies of a signal with its work half done, no ending leaves
// a temporary file, a partial record or half a description entry, and a
// run whose report is lost or whose work failed ends non-zero, saying what
// failed and why.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bbs_builder/bbs_tree.h"
#include "state/config.h"
#include "support/bytes.h"
#include "support/real_bbs.h"
#include "support/run_binary.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::RunOptions;
using testing::StandardOutput;

// A tree of 40 users, every fourth deleted, a third described, and a purge
// log.
std::string WriteTree(const testing::ScratchFolder& folder) {
  builder::BbsTree tree;
  tree.root = folder.Host();
  for (int n = 0; n < 40; ++n) {
    UserRecord user = builder::SampleUser(n);
    user.setUserName("User " + std::to_string(n));
    if (n % 4 == 1) user.setRecordState(kStateDeleted);
    tree.users.push_back(user);
    if (n % 3 == 0) tree.descriptions[n] = "User " + std::to_string(n) + " is described.";
  }
  Config config;
  config.SetLogFileName("PURGE.LOG");
  tree.config = config.record;
  return tree.Write();
}

std::vector<std::string> Leftovers(const std::string& root) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with("$$") || name.starts_with("TEV.JOB") || name == "TEV.LCK") {
      found.push_back(name);
    }
  }
  return found;
}

// Under `ulimit -f` each job fails as on a full disk, says why and leaves
// every file as it was; it is not killed by SIGXFSZ.
TEST(RunLimits, AFileSizeLimitIsAFullDiskNotAKill) {
  const struct {
    std::vector<std::string> arguments;
    std::string says;
  } cases[] = {
      {{"/p"}, "Cannot write USER.U$$: File too large"},
      {{"/sL1"}, "Cannot write USER.U$$: File too large"},
  };
  for (const auto& c : cases) {
    testing::ScratchFolder folder;
    const std::string root = WriteTree(folder);
    auto before = testing::FolderBytes(root);
    const testing::BinaryResult r =
        testing::RunTevBinary(root, c.arguments, {}, RunOptions{StandardOutput::kPipe, 4000});
    EXPECT_EQ(r.errorlevel, 1) << c.arguments[0] << ": " << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("  Exiting with errorlevel 1, error code = D071."), std::string::npos)
        << r.output;
    EXPECT_EQ(Leftovers(root), std::vector<std::string>{}) << c.arguments[0];
    auto after = testing::FolderBytes(root);
    // The failed purge's log entry says that it purged nobody, and why.
    if (after.contains(root + "/PURGE.LOG")) {
      const std::string log = after[root + "/PURGE.LOG"];
      EXPECT_EQ(log.find("! "), std::string::npos) << "nobody was purged";
      EXPECT_NE(log.find("TEV  End, failed: Cannot write USER.U$$: File too large."),
                std::string::npos)
          << log;
      after.erase(root + "/PURGE.LOG");
    }
    EXPECT_EQ(after, before) << c.arguments[0];
  }
}

// The job goes on to its end when the report cannot be written, and then
// says so with a non-zero status: a cron job sees that it does not know
// what the run did.
TEST(RunLimits, AJobWhoseReportIsLostFinishesAndEndsNonZero) {
  for (const StandardOutput output :
       {StandardOutput::kFull, StandardOutput::kClosed, StandardOutput::kBrokenPipe}) {
    for (const char* job : {"/p", "/sL1"}) {
      testing::ScratchFolder folder;
      const std::string root = WriteTree(folder);
      const std::string users = FileBytes(root + "/USER.BBS");
      const testing::BinaryResult r =
          testing::RunTevBinary(root, {job}, {}, {output, std::nullopt});
      SCOPED_TRACE(std::string(job) + ", output " + std::to_string(static_cast<int>(output)));
      EXPECT_EQ(r.errorlevel, 1) << r.errors;
      EXPECT_TRUE(r.errors.starts_with("tev: the report could not be written: ")) << r.errors;
      EXPECT_NE(FileBytes(root + "/USER.BBS"), users) << "the job was done";
      EXPECT_EQ(Leftovers(root), std::vector<std::string>{});
    }
  }
}

TEST(RunLimits, EveryFailureSaysWhatFailedAndWhy) {
  testing::ScratchFolder folder;
  const std::string root = WriteTree(folder);
  const testing::BinaryResult exported =
      testing::RunTevBinary(root, {"--export", "csv"}, {}, {StandardOutput::kFull, std::nullopt});
  EXPECT_EQ(exported.errorlevel, 1);
  EXPECT_EQ(exported.errors,
            "\n  Cannot write the export to standard output: No space left on device\n"
            "  Exiting with errorlevel 1, error code = D074. \n");
  // The full screen without a terminal, and without a terminal type.
  for (const auto& [term, says] :
       {std::pair<std::string, std::string>{
            "xterm", "Cannot use the terminal: Inappropriate ioctl for device"},
        {"", "No terminfo description of the terminal: TERM is not set"}}) {
    std::map<std::string, std::string> environment;
    if (!term.empty()) environment["TERM"] = term;
    const testing::BinaryResult screen = testing::RunTevBinary(root, {}, environment);
    EXPECT_EQ(screen.errorlevel, 1);
    EXPECT_NE(screen.output.find("  " + says + "\n  Exiting with errorlevel 1, error code = D090."),
              std::string::npos)
        << screen.output;
  }
}

// The description run under a limit: one that stops the description entry
// halfway, and one that lets the description in but not the record that
// would point at it. Neither leaves a part of an entry or an entry nobody
// points at, and the last-user file is as it was.
TEST(RunLimits, TheDescriptionRunLeavesNoPartOfADescription) {
  const struct {
    std::uint64_t limit;
    std::string says;
  } cases[] = {
      {20, "  Error: ./etc/user.Ext, Bad path or name?"},
      {200, "  Cannot write ./LASTUS01.BBS: File too large"},
  };
  for (const char* build : {"unix", "packed"}) {
    for (const auto& c : cases) {
      testing::ScratchFolder folder;
      testing::CopyRealFiles(testing::kRealBbsWritten / build, folder);
      folder.Write("caller.txt", "A caller from the north\r\n");
      const auto before = testing::FolderBytes(folder.path());
      const testing::BinaryResult r =
          testing::RunTevBinary(folder.Host(), {"/a1 caller.txt"}, {{"MAXIMUS", "etc/max.prm"}},
                                RunOptions{StandardOutput::kPipe, c.limit});
      SCOPED_TRACE(std::string(build) + ", limit " + std::to_string(c.limit));
      EXPECT_EQ(r.errorlevel, 1) << r.output;
      EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
      auto after = testing::FolderBytes(folder.path());
      const std::string ext = folder.Host("etc/user.ext");
      if (after.contains(ext)) {
        EXPECT_TRUE(after[ext].empty() || after[ext] == "M!") << "no entry, whole or in part";
        after.erase(ext);
      }
      EXPECT_EQ(after, before);
    }
  }
}

}  // namespace
}  // namespace tev
