// Not run by default: `tev list --where` over a 65,000-user file beside
// `cat` of the same file, both started as programs of their own with their
// output thrown away; the two taken in turn, and the median of the runs'
// ratios set beside the goal of 1.5x.
//   tev_tests --gtest_also_run_disabled_tests --gtest_filter='*ListBenchmark*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/bench_line.h"
#include "support/best_of.h"
#include "support/child_cost.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

TEST(ListBenchmark, DISABLED_ListWhereAgainstASequentialRead) {
  constexpr int kRuns = 21;
  testing::ScratchFolder folder;
  const std::string root = folder.Host();
  testing::WriteLargeTree(root);
  const char* where = "level < 20 and days_since_call > 365";
  // Some users match, so that the rows are written too.
  ASSERT_EQ(std::system(("cd '" + root + "' && '" TEV_BINARY "' list --where '" +
                         std::string(where) + "' | grep -q '^ *[0-9]'")
                            .c_str()),
            0);
  std::vector<double> list_ms, cat_ms, ratios;
  long peak_kb = 0;
  for (int run = 0; run < kRuns; ++run) {
    const testing::Cost list = testing::RunChild(root, {TEV_BINARY, "list", "--where", where});
    const testing::Cost cat = testing::RunChild(root, {"/bin/cat", "USER.BBS"});
    list_ms.push_back(list.ms);
    cat_ms.push_back(cat.ms);
    ratios.push_back(list.ms / cat.ms);
    peak_kb = std::max(peak_kb, list.peak_kb);
  }
  std::ranges::sort(ratios);
  std::printf("cat USER.BBS:  median %8.2f ms\n", testing::Median(cat_ms));
  std::printf("tev list --where '%s':  median %8.2f ms\n", where, testing::Median(list_ms));
  std::printf("median ratio %.2f, from %.2f to %.2f over %d runs in turn (goal 1.5x)\n",
              testing::Median(ratios), ratios.front(), ratios.back(), kRuns);
  testing::PrintBench({"list_where",
                       "ms",
                       testing::Median(list_ms),
                       "cat",
                       testing::Median(cat_ms),
                       {peak_kb, peak_kb}});
}

}  // namespace
}  // namespace tev
