// Not run by default: the cost of appending a user to a 65,000-user file
// (the scan for the lowest free last-read slot, then the write), beside a
// plain sequential read of the same file.
//   tev_tests --gtest_also_run_disabled_tests --gtest_filter='*AppendBenchmark*'
#include <cstdio>

#include "screen/main_loop.h"
#include "startup/key_table.h"
#include "support/bench_line.h"
#include "support/best_of.h"
#include "support/program_test.h"

namespace tev {
namespace {

using testing::BestOf;
using testing::CatMilliseconds;

class AppendBenchmark : public testing::ProgramTest {};

TEST_F(AppendBenchmark, DISABLED_AppendAgainstASequentialRead) {
  tree.users.clear();
  for (int n = 0; n < 65000; ++n) tree.users.push_back(builder::SampleUser(n));
  Tev& tev = StartUpOnly();
  ASSERT_EQ(tev.rec.LastRecord, 64999);

  const double read_ms = CatMilliseconds("'" + UserFile() + "'");
  ASSERT_GT(read_ms, 0);
  const int runs = 10;
  double append_ms = 0;
  const testing::Memory memory = testing::MemoryOf([&] {
    append_ms = BestOf(runs, [&] {
      h->keys.Type("Y");
      HandleKey(tev, MainKeys(), ExtendedKey(scan::kIns));
    });
  });
  EXPECT_EQ(tev.rec.LastRecord, 64999 + runs);
  EXPECT_EQ(tev.rec.CurrentRecord, tev.rec.LastRecord);

  std::printf("65000 users, %.1f MB\n", 65000.0 * tev.rec.Stride / 1e6);
  std::printf("cat USER.BBS > /dev/null: %8.2f ms\n", read_ms);
  std::printf("Append (Ins, Y):          %8.2f ms (%.2f x the read)\n", append_ms,
              append_ms / read_ms);
  testing::PrintBench({"append", "ms", append_ms, "cat", read_ms, memory});
}

}  // namespace
}  // namespace tev
