// Not run by default: the batch purge of 65,000 users by the real binary
// (10% purged, a third described, 20 message areas, a log), beside a `cp` of
// the user file and of the description file plus their fsyncs, measured in
// the same run, and the peak memory of both.
//   tev_tests --gtest_also_run_disabled_tests --gtest_filter='*BatchPurgeBenchmark*'
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bbs_builder/bbs_tree.h"
#include "state/purge_rule.h"
#include "support/bench_line.h"
#include "support/child_cost.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

namespace fs = std::filesystem;

using testing::Best;
using testing::Cost;
using testing::MiB;
using testing::RunChild;

// In a child process, so that the tree's records never count in the peak
// memory of the children the test starts.
void WritePurgeTree(const std::string& root) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    builder::BbsTree tree;
    tree.root = root;
    for (int n = 0; n < 65000; ++n) {
      UserRecord user = builder::SampleUser(n);
      user.setRecordState(n % 20 == 3 ? kStateDeleted : kStateNormal);
      // Limited users go after one call; the others are Normal, never
      // condemned by the limits.
      user.setAccessLevel(n % 20 == 13 ? 20 : 30);
      user.setCallCount(n % 20 == 13 ? 1 : 50);
      tree.users.push_back(user);
      if (n % 3 == 0) tree.descriptions[n] = "A user of the benchmark, number " + std::to_string(n);
    }
    for (int area = 0; area < 20; ++area) {
      const std::string name = "AREA" + std::to_string(area);
      tree.message_areas.push_back(
          {name, area % 2 ? "MSG\\" + name + "\\" : "MSG\\SQ\\" + name, area % 2 == 0});
    }
    Config config;
    SetPurgeRule(config, 2, {true, 0, 1});
    config.SetLogFileName("PURGE.LOG");
    tree.config = config.record;
    ::_exit(tree.Write().empty() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(BatchPurgeBenchmark, DISABLED_PurgeAgainstACopyOfTheUserAndDescriptionFiles) {
  constexpr int kRuns = 7;
  testing::ScratchFolder folder;
  const std::string root = folder.Host();
  WritePurgeTree(root);
  for (const char* name : {"USER.BBS", "USER.EXT", "USER.IDX"}) {
    fs::copy_file(root + "/" + name, root + "/KEEP" + fs::path(name).extension().string());
  }

  Cost purge, copy;
  for (int run = 0; run < kRuns; ++run) {
    // Each purge finds the files of the night before on the disk.
    for (const char* name : {"USER.PRG", "USER.BAK", "USER.EXB", "PURGE.LOG"}) {
      fs::remove(root + "/" + name);
    }
    for (const char* name : {"USER.BBS", "USER.EXT", "USER.IDX"}) {
      fs::copy_file(root + "/KEEP" + fs::path(name).extension().string(), root + "/" + name,
                    fs::copy_options::overwrite_existing);
    }
    RunChild(root, {"/bin/sync"});
    purge = Best(purge, RunChild(root, {TEV_BINARY, "/p"}));

    fs::remove(root + "/COPY.BBS");
    fs::remove(root + "/COPY.EXT");
    const Cost users = RunChild(root, {"/bin/cp", "KEEP.BBS", "COPY.BBS"}, {"COPY.BBS"});
    const Cost descriptions = RunChild(root, {"/bin/cp", "KEEP.EXT", "COPY.EXT"}, {"COPY.EXT"});
    copy = Best(copy, {users.ms + descriptions.ms, std::max(users.peak_kb, descriptions.peak_kb)});
  }
  ASSERT_EQ(fs::file_size(root + "/USER.PRG"), 6500u * 460);
  std::printf("65000 users, %.1f MB, descriptions %.1f MB; best of %d runs each\n",
              static_cast<double>(fs::file_size(root + "/KEEP.BBS")) / 1e6,
              static_cast<double>(fs::file_size(root + "/KEEP.EXT")) / 1e6, kRuns);
  std::printf("cp USER.BBS, cp USER.EXT + fsyncs: %8.1f ms, peak %6.1f MiB\n", copy.ms,
              MiB(copy.peak_kb));
  std::printf("tev /p (6500 purged, 20 areas):    %8.1f ms, peak %6.1f MiB (%.2f x the copy)\n",
              purge.ms, MiB(purge.peak_kb), purge.ms / copy.ms);
  testing::PrintBench(
      {"batch_purge", "ms", purge.ms, "cp_fsync_bbs_ext", copy.ms, {purge.peak_kb, purge.peak_kb}});
}

}  // namespace
}  // namespace tev
