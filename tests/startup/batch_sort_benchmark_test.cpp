// Not run by default: the batch sort and save of 65,000 users by the real
// binary, beside a `cp` of the same user file plus one fsync, measured in the
// same run, and the peak memory of both.
//   tev_tests --gtest_also_run_disabled_tests --gtest_filter='*BatchSortBenchmark*'
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bbs_builder/bbs_tree.h"
#include "support/run_binary.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

namespace fs = std::filesystem;

struct Cost {
  double ms = 1e300;
  long peak_kb = 0;  // the child's largest resident set
};

// Runs the program in the folder, its output thrown away; its time and peak
// memory.
Cost RunChild(const std::string& folder, const std::vector<std::string>& command) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const pid_t pid = testing::StartQuietly(folder, command);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command[0];
  return {ms, usage.ru_maxrss};
}

bool FlushFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  const bool flushed = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  return flushed;
}

Cost Best(const Cost& a, const Cost& b) {
  return {std::min(a.ms, b.ms), std::max(a.peak_kb, b.peak_kb)};
}

// Writes the tree in a child process: a child forked from a test that held
// the tree's 65,000 records would start with them in its peak memory.
void WriteLargeTree(const std::string& root) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    builder::BbsTree tree;
    tree.root = root;
    for (int n = 0; n < 65000; ++n) tree.users.push_back(builder::SampleUser(n));
    ::_exit(tree.Write().empty() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

double MiB(long kilobytes) {
  return static_cast<double>(kilobytes) / 1024.0;
}

TEST(BatchSortBenchmark, DISABLED_SortAndSaveAgainstACopyPlusFsync) {
  constexpr int kRuns = 7;
  testing::ScratchFolder folder;
  const std::string root = folder.Host();
  WriteLargeTree(root);
  const std::string unsorted = root + "/UNSORTED.BBS";
  fs::copy_file(root + "/USER.BBS", unsorted);

  Cost sort, copy;
  for (int run = 0; run < kRuns; ++run) {
    // Every sort starts from the unsorted file and the backup of an earlier
    // save, as a nightly sort finds them: on the disk, not waiting to be
    // written. Removing that backup is part of the job.
    for (const char* name : {"USER.BBS", "USER.BAK"}) {
      fs::copy_file(unsorted, root + "/" + name, fs::copy_options::overwrite_existing);
      ASSERT_TRUE(FlushFile(root + "/" + name));
    }
    sort = Best(sort, RunChild(root, {TEV_BINARY, "/sL1"}));

    fs::remove(root + "/COPY.BBS");
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Cost cp = RunChild(root, {"/bin/cp", "UNSORTED.BBS", "COPY.BBS"});
    ASSERT_TRUE(FlushFile(root + "/COPY.BBS"));
    cp.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    copy = Best(copy, cp);
  }
  std::printf("65000 users, %.1f MB; best of %d runs each\n",
              static_cast<double>(fs::file_size(unsorted)) / 1e6, kRuns);
  std::printf("cp USER.BBS + fsync: %8.1f ms, peak %6.1f MiB\n", copy.ms, MiB(copy.peak_kb));
  std::printf("tev /sL1:            %8.1f ms, peak %6.1f MiB (%.2f x the copy)\n", sort.ms,
              MiB(sort.peak_kb), sort.ms / copy.ms);
}

}  // namespace
}  // namespace tev
