// Not run by default: `tev list --where` over a 65,000-user file beside
// `cat` of the same file, both started through the shell with their output
// thrown away.
//   tev_tests --gtest_also_run_disabled_tests --gtest_filter='*ListBenchmark*'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "support/bench_line.h"
#include "support/best_of.h"
#include "support/child_cost.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

using testing::BestOf;
using testing::CatMilliseconds;

TEST(ListBenchmark, DISABLED_ListWhereAgainstASequentialRead) {
  testing::ScratchFolder folder;
  const std::string root = folder.Host();
  testing::WriteLargeTree(root);
  const double read_ms = CatMilliseconds("'" + root + "/USER.BBS'");
  ASSERT_GT(read_ms, 0);
  const char* where = "level < 20 and days_since_call > 365";
  const std::string command =
      "cd '" + root + "' && '" TEV_BINARY "' list --where '" + std::string(where) + "'";
  // Some users match, so that the rows are written too.
  ASSERT_EQ(std::system((command + " | grep -q '^ *[0-9]'").c_str()), 0);
  bool failed = false;
  const double list_ms = BestOf(10, [&] {
    // 3 would say that nobody matched.
    failed |= std::system((command + " > /dev/null").c_str()) != 0;
  });
  ASSERT_FALSE(failed);
  std::printf("cat USER.BBS > /dev/null:  %8.2f ms\n", read_ms);
  std::printf("tev list --where '%s':  %8.2f ms (%.2f x the read)\n", where, list_ms,
              list_ms / read_ms);
  const long peak_kb = testing::RunChild(root, {TEV_BINARY, "list", "--where", where}).peak_kb;
  testing::PrintBench({"list_where", "ms", list_ms, "cat", read_ms, {peak_kb, peak_kb}});
}

}  // namespace
}  // namespace tev
