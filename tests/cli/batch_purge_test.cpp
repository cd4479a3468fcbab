#include "cli/batch_purge.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "bbs_builder/bbs_tree.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/run_binary.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;

constexpr std::size_t kRecord = 460;
constexpr std::size_t kDescriptionAt = 236;  // the 460-byte layout's descriptionOffset

// The records of a file, their description offsets blanked: a kept record
// may point elsewhere in the compacted description file.
std::multiset<std::string> Records(const std::string& bytes) {
  std::multiset<std::string> records;
  for (std::size_t at = 0; at + kRecord <= bytes.size(); at += kRecord) {
    std::string record = bytes.substr(at, kRecord);
    record.replace(kDescriptionAt, 4, 4, '\0');
    records.insert(record);
  }
  return records;
}

std::set<std::string> Names(const std::string& bytes) {
  std::set<std::string> names;
  for (std::size_t at = 0; at + kRecord <= bytes.size(); at += kRecord) {
    names.insert(testing::CString(bytes, at));
  }
  return names;
}

// Kills the batch purge at random moments of its run: whenever it dies,
// every user is in the user file or in the purged-users file, and the user
// file is whole, the old one or the new one.
TEST(BatchPurgeKill, EveryUserIsInOneFileOrTheOtherAfterAKillAtAnyMoment) {
  testing::ScratchFolder folder;
  builder::BbsTree tree;
  tree.root = folder.Host();
  for (int n = 0; n < 4000; ++n) {
    tree.users.push_back(builder::SampleUser(n));
    tree.users.back().setUserName("User " + std::to_string(n));
    tree.users.back().setRecordState(n % 10 == 3 ? kStateDeleted : kStateNormal);
    if (n % 3 == 0) tree.descriptions[n] = "Described user " + std::to_string(n);
  }
  tree.message_areas = {{"MSG", "MSG\\GENERAL\\", false}, {"SQ", "MSG\\PUBLIC"}};
  const std::string root = tree.Write();
  const std::string users = FileBytes(root + "/USER.BBS");
  const std::string descriptions = FileBytes(root + "/USER.EXT");
  const std::set<std::string> everyone = Names(users);
  const std::multiset<std::string> all_records = Records(users);
  auto restore = [&] {
    for (const char* name : {"USER.PRG", "USER.BAK", "USER.EXB", "USER.U$$", "USER.E$$"}) {
      fs::remove(root + "/" + name);
    }
    testing::WriteBytes(root + "/USER.BBS", users);
    testing::WriteBytes(root + "/USER.EXT", descriptions);
  };

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  ASSERT_EQ(testing::RunTevBinary(root, {"/p"}).errorlevel, 0);
  const auto whole_run =
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  ASSERT_EQ(Names(FileBytes(root + "/USER.BBS")).size(), 3600u);

  std::mt19937 random(20261221);
  std::uniform_int_distribution<long> moment(0, whole_run.count() * 6 / 5);
  int killed_while_running = 0;
  for (int round = 0; round < 24; ++round) {
    restore();
    const pid_t pid = testing::StartQuietly(root, {TEV_BINARY, "/p"});
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) ++killed_while_running;

    const std::string now = FileBytes(root + "/USER.BBS");
    const std::string purged = fs::exists(root + "/USER.PRG") ? FileBytes(root + "/USER.PRG") : "";
    ASSERT_EQ(now.size() % kRecord, 0u) << "round " << round;
    // A kill while the purged users were appended may leave part of a
    // record at the end of USER.PRG: those users are still in USER.BBS, and
    // the next append starts on the record grid over it.
    const bool old_file = now.size() == users.size();
    ASSERT_TRUE(old_file || now.size() == 3600 * kRecord) << "round " << round;
    const std::multiset<std::string> records = Records(now);
    EXPECT_TRUE(
        std::includes(all_records.begin(), all_records.end(), records.begin(), records.end()))
        << "round " << round << ": only whole records of the old file";
    std::set<std::string> found = Names(now);
    found.merge(Names(purged));
    ASSERT_EQ(found, everyone) << "round " << round;
    testing::Harness h(root);
    EXPECT_EQ(h.Run(""), testing::kScriptFinished) << "round " << round << h.output.str();
  }
  EXPECT_GT(killed_while_running, 0);
  std::printf("%d of 24 kills landed while the purge ran (a whole run: %lld us)\n",
              killed_while_running, static_cast<long long>(whole_run.count()));
}

}  // namespace
}  // namespace tev
