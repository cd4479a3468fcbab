// Each whole-file job killed at every rename, link, unlink and flush of its
// run, then TEV started once and the job run again, on both record layouts:
// the start leaves the files as they were or as one whole run leaves them,
// and the second run ends exactly where one whole run ends (every user once,
// in the same file, every kept description reached, each log line once).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "job_tree.h"
#include "maintenance/tagged_move.h"
#include "startup/start_up.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/scratch_folder.h"
#include "support/syscall_kills.h"

namespace tev {
namespace {

namespace fs = std::filesystem;

// What the jobs read and write; every other file of the tree stays.
const char* const kCompared[] = {"USER.BBS", "USER.EXT", "USER.PRG", "USER.IDX", "PURGE.LOG"};
// Names that no run may leave behind.
const char* const kLeftovers[] = {"USER.U$$", "USER.E$$", "USER.P$$",
                                  "TEV.JOB",  "TEV.JOB$", "TEV.LCK"};

struct Job {
  const char* name;
  std::vector<std::string> arguments;  // of tev; empty: the move back, run by this program
};

void PrintTo(const Job& job, std::ostream* out) {
  *out << job.name;
}

// The move back of the tagged users has no switch: this program runs it,
// started afresh in the tree's folder by the test below.
TEST(JobKill, DISABLED_MoveTaggedUsersBack) {
  char folder[4096];
  if (std::getenv("TEV_KILL_CHILD") == nullptr || ::getcwd(folder, sizeof folder) == nullptr) {
    GTEST_SKIP() << "a run of JobKillTest";
  }
  testing::Harness h(folder);
  StartUp(h.tev, {""});
  ::_exit(MoveTaggedUsers(h.tev).failure ? 1 : 0);
}

// The log's lines without their stamps and without the recovery's notes.
std::vector<std::string> LogLines(const std::string& log) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2) {
    const std::string line = log.substr(at, end - at);
    if (line.find("TEV  Recovery: ") != std::string::npos) continue;
    lines.push_back(line.size() > 17 ? line.substr(0, 1) + line.substr(17) : line);
  }
  return lines;
}

// The same, without the entries of purges that purged nobody: a purge run
// again after a finished one.
std::vector<std::string> PurgesThatPurged(const std::string& log) {
  std::vector<std::string> lines = LogLines(log), kept;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool idle = i + 3 < lines.size() && lines[i].empty() &&
                      lines[i + 1] == "+ TEV  Begin, purging user base." &&
                      lines[i + 2] == "+ TEV  End, no users purged." && lines[i + 3].empty();
    if (idle) {
      i += 3;
      continue;
    }
    kept.push_back(lines[i]);
  }
  return kept;
}

// The compared files of a folder; a missing one has none, and a log that
// holds nothing but the recovery's notes counts as none.
using Files = std::map<std::string, std::string>;

Files Snapshot(const std::string& root) {
  Files files;
  for (const char* name : kCompared) {
    if (fs::exists(root + "/" + name)) files[name] = testing::FileBytes(root + "/" + name);
  }
  if (files.contains("PURGE.LOG") && LogLines(files["PURGE.LOG"]).empty()) {
    files.erase("PURGE.LOG");
  }
  return files;
}

// Two snapshots alike but for the stamps and notes of the log.
bool Alike(const Files& a, const Files& b, bool idle_purges_count) {
  if (a.size() != b.size()) return false;
  for (const auto& [name, bytes] : a) {
    const auto other = b.find(name);
    if (other == b.end()) return false;
    if (name == "PURGE.LOG") {
      const bool same = idle_purges_count
                            ? LogLines(bytes) == LogLines(other->second)
                            : PurgesThatPurged(bytes) == PurgesThatPurged(other->second);
      if (!same) return false;
    } else if (bytes != other->second) {
      return false;
    }
  }
  return true;
}

std::string Leftovers(const std::string& root) {
  std::string found;
  for (const char* name : kLeftovers) {
    if (fs::exists(root + "/" + name)) found += std::string(found.empty() ? "" : ", ") + name;
  }
  return found;
}

class JobKillTest : public ::testing::TestWithParam<std::tuple<testing::JobLayout, Job>> {
 protected:
  void SetUp() override {
    if (const std::optional<std::string> why = testing::SyscallKillsUnavailable()) {
      GTEST_SKIP() << "no kills at chosen calls: " << *why;
    }
    WriteTree();
  }

  const testing::JobLayout& layout() const { return std::get<0>(GetParam()); }
  const Job& job() const { return std::get<1>(GetParam()); }

  testing::Command JobCommand() const {
    if (!job().arguments.empty()) {
      std::vector<std::string> argv = {TEV_BINARY};
      argv.insert(argv.end(), job().arguments.begin(), job().arguments.end());
      return {argv, {}};
    }
    return {{fs::read_symlink("/proc/self/exe").string(), "--gtest_also_run_disabled_tests",
             "--gtest_filter=JobKill.DISABLED_MoveTaggedUsersBack"},
            {{"TEV_KILL_CHILD", "1"}}};
  }

  // A start of TEV that reads the files and ends.
  static testing::Command AStart() { return {{TEV_BINARY, "--export", "csv"}, {}}; }

  void WriteTree() { testing::WriteJobTree(original_.Host(), layout()); }

  // The tree copied afresh into the trial's folder.
  std::string Fresh(const testing::ScratchFolder& folder) const {
    fs::copy(original_.path(), folder.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return folder.Host();
  }

  testing::ScratchFolder original_;
};

TEST_P(JobKillTest, KilledAtEveryStepThenRunAgainEndsAsOneWholeRun) {
  const testing::Command command = JobCommand();
  const Files before = Snapshot(original_.Host());
  testing::ScratchFolder clean_folder;
  const std::string clean_root = Fresh(clean_folder);
  const int clean_status = testing::RunQuietly(clean_root, command);
  ASSERT_TRUE(WIFEXITED(clean_status) && WEXITSTATUS(clean_status) == 0) << clean_status;
  const Files clean = Snapshot(clean_root);
  ASSERT_FALSE(Alike(clean, before, true)) << "the job changes the files";
  EXPECT_EQ(Leftovers(clean_root), "");

  testing::ScratchFolder count_folder;
  const auto points = testing::KillPoints(Fresh(count_folder), command);
  ASSERT_GT(points.size(), 5u);
  int finished = 0, undone = 0;
  for (const auto& [call, n] : points) {
    SCOPED_TRACE(call + " #" + std::to_string(n));
    testing::ScratchFolder trial;
    const std::string root = Fresh(trial);
    const int killed = testing::RunKilledAt(root, command, call, n);
    EXPECT_TRUE(WIFSIGNALED(killed) || (WIFEXITED(killed) && WEXITSTATUS(killed) == 137))
        << "the kill landed: " << killed;
    testing::RunQuietly(root, AStart());
    const Files started = Snapshot(root);
    const bool as_before = Alike(started, before, true), as_clean = Alike(started, clean, true);
    EXPECT_TRUE(as_before || as_clean) << "the start left the files half done";
    finished += as_clean && !as_before;
    undone += as_before;
    EXPECT_EQ(Leftovers(root), "");

    const int again = testing::RunQuietly(root, command);
    EXPECT_TRUE(WIFEXITED(again) && WEXITSTATUS(again) == 0) << again;
    EXPECT_TRUE(Alike(Snapshot(root), clean, false)) << "the run again differs from one run";
    EXPECT_EQ(Leftovers(root), "");
  }
  // Both ways out of an interrupted job were taken.
  EXPECT_GT(finished, 0);
  EXPECT_GT(undone, 0);
}

const Job kJobs[] = {
    {"Purge", {"/p"}},
    {"SortedSave", {"/sL1"}},
    {"MoveBack", {}},
};

INSTANTIATE_TEST_SUITE_P(EveryJob, JobKillTest,
                         ::testing::Combine(::testing::ValuesIn(testing::kJobLayouts),
                                            ::testing::ValuesIn(kJobs)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) +
                                  std::get<1>(test.param).name;
                         });

}  // namespace
}  // namespace tev
