// Kills the program at random moments while it moves tagged users back:
// whenever it dies, every purged user is in the user file or in the
// purged-users file (or, for a moment, in both), never in neither.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "purged_users.h"
#include "support/harness.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
// Records lie this far apart in both files here: a record length of 23 times 20 is 460, so a moved
// user goes into the user file without padding.
constexpr std::size_t kImage = 460;
constexpr int kPurged = 20000;

// Steps over whole records from the offset on, so a record cut short by the kill yields no name,
// and a user found twice counts once.
std::set<std::string> NamesIn(const std::string& bytes, std::size_t from) {
  std::set<std::string> names;
  for (std::size_t at = from; at + kImage <= bytes.size(); at += kImage) {
    names.insert(testing::CString(bytes, at));
  }
  return names;
}

// Restore mode entered, left and the move confirmed, in a child process.
pid_t StartMove(const std::string& root) {
  // The child ends in _exit, so it neither goes on with the test as a second copy nor runs exit
  // handlers inherited from the parent.
  const pid_t pid = ::fork();
  if (pid == 0) {
    testing::Harness h(root);
    h.keys.Type("\x12y\x1By");
    ::_exit(h.Run("") == testing::kScriptFinished ? 0 : 1);
  }
  return pid;
}

TEST(RestoreKill, NoPurgedUserIsEverInNeitherFile) {
  testing::ScratchFolder folder;
  builder::BbsTree tree;
  tree.root = folder.Host();
  for (int n = 0; n < 2000; ++n) tree.users.push_back(builder::SampleUser(n));
  const std::string root = tree.Write();
  std::vector<UserRecord> purged;
  for (int n = 0; n < kPurged; ++n) {
    purged.push_back(testing::PurgedUser(n, 23, n % 2 == 0 ? kStateTagged : kStateDeleted));
  }
  const std::string old_purged = testing::PurgedImages(purged);
  const std::string old_users = testing::FileBytes(root + "/USER.BBS");
  const std::string old_index = testing::FileBytes(root + "/USER.IDX");
  const std::set<std::string> everyone = NamesIn(old_purged, 0);
  // Each round needs the same start: a finished move takes the index away, and a USER.P$$ must not
  // reach the next round. Removing a file that is not there is no error.
  auto reset = [&] {
    testing::WriteBytes(root + "/USER.PRG", old_purged);
    testing::WriteBytes(root + "/USER.BBS", old_users);
    testing::WriteBytes(root + "/USER.IDX", old_index);
    fs::remove(root + "/USER.P$$");
  };

  using Clock = std::chrono::steady_clock;
  reset();
  const Clock::time_point start = Clock::now();
  int status = 0;
  ::waitpid(StartMove(root), &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto whole_run =
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  // Half of the 20,000 are tagged, so 10,000 records of 460 bytes, 4,600,000 bytes, are added.
  ASSERT_EQ(testing::FileBytes(root + "/USER.BBS").size(), old_users.size() + kPurged / 2 * kImage);

  std::mt19937 random(20240614);
  // Up to a fifth longer than the run just timed: had that taken 500,000 us, the kill would come
  // between 0 and 600,000 us.
  std::uniform_int_distribution<long> moment(0, whole_run.count() * 6 / 5);
  int killed_while_running = 0;
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE(round);
    reset();
    const pid_t pid = StartMove(root);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    // A child that finished before the kill stays a zombie until waitpid, so its number is not
    // reused and its status says exited, not signalled.
    if (WIFSIGNALED(status)) ++killed_while_running;

    const std::string users = testing::FileBytes(root + "/USER.BBS");
    ASSERT_GE(users.size(), old_users.size());
    // The move appends, so the records that were there keep their bytes whenever it dies.
    EXPECT_EQ(users.substr(0, old_users.size()), old_users);
    // Starts behind the sample users, whose names are not in the expected set.
    std::set<std::string> found = NamesIn(users, old_users.size());
    const std::string now_purged = testing::FileBytes(root + "/USER.PRG");
    if (fs::exists(root + "/USER.PRG")) {
      // The old file whole, or the new one with the untagged users.
      EXPECT_TRUE(now_purged == old_purged || now_purged.size() == old_purged.size() / 2);
    }
    found.merge(NamesIn(now_purged, 0));
    EXPECT_EQ(found, everyone);
    // The program must also start on the files as the kill left them.
    testing::Harness h(root);
    EXPECT_EQ(h.Run(""), testing::kScriptFinished) << h.output.str();
  }
  // If all kills came after the exit, the rounds would prove nothing about an interrupted move.
  EXPECT_GT(killed_while_running, 0);
  std::printf("%d of 16 kills landed while users were moved back (a whole run: %lld us)\n",
              killed_while_running, static_cast<long long>(whole_run.count()));
}

}  // namespace
}  // namespace tev
