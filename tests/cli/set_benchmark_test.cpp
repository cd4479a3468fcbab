// Not run by default: `tev set --where 'level >= 0' level=N` over every
// user of a 65,000-user file (each run changes them all, its lines thrown
// away), beside `cp USER.BBS` plus the copy's fsync, the change flushing
// its own bytes too; the two taken in turn, and the median of the runs'
// ratios set beside the goal of 3x.
//   tev_tests --gtest_also_run_disabled_tests --gtest_filter='*SetBenchmark*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/bench_line.h"
#include "support/best_of.h"
#include "support/child_cost.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

TEST(SetBenchmark, DISABLED_SetALevelOfEveryUserAgainstACopy) {
  constexpr int kRuns = 11;
  testing::ScratchFolder folder;
  const std::string root = folder.Host();
  testing::WriteLargeTree(root);

  std::vector<double> set_ms, copy_ms, ratios;
  long peak_kb = 0;
  for (int run = 0; run < kRuns; ++run) {
    const std::string level = run % 2 == 0 ? "level=10" : "level=20";
    const testing::Cost set =
        testing::RunChild(root, {TEV_BINARY, "set", "--where", "level >= 0", level});
    std::filesystem::remove(root + "/COPY.BBS");
    const testing::Cost copy =
        testing::RunChild(root, {"/bin/cp", "USER.BBS", "COPY.BBS"}, {"COPY.BBS"});
    set_ms.push_back(set.ms);
    copy_ms.push_back(copy.ms);
    ratios.push_back(set.ms / copy.ms);
    peak_kb = std::max(peak_kb, set.peak_kb);
  }
  std::printf("65000 users, %.1f MB; %d runs each, in turn\n",
              static_cast<double>(std::filesystem::file_size(root + "/USER.BBS")) / 1e6, kRuns);
  std::printf("cp USER.BBS + fsync:                  median %8.1f ms\n", testing::Median(copy_ms));
  std::printf("tev set --where 'level >= 0' level=N: median %8.1f ms, peak %6.1f MiB\n",
              testing::Median(set_ms), testing::MiB(peak_kb));
  std::printf("median ratio %.2f (goal 3x)\n", testing::Median(ratios));
  testing::PrintBench({"set_every_level",
                       "ms",
                       testing::Median(set_ms),
                       "cp_fsync_bbs",
                       testing::Median(copy_ms),
                       {peak_kb, peak_kb}});
}

}  // namespace
}  // namespace tev
