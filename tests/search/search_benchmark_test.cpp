// Not run by default: the cost of a Name search that finds nothing in a
// 65,000-user file, beside a plain sequential read of the same file.
//   tev_tests --gtest_also_run_disabled_tests --gtest_filter='*SearchBenchmark*'
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "screen/main_loop.h"
#include "search_fixture.h"

namespace tev {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The best of a few runs, so that one slow run does not decide.
template <typename Job>
double BestOf(int runs, Job job) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const Clock::time_point start = Clock::now();
    job();
    best = std::min(best, Milliseconds(Clock::now() - start));
  }
  return best;
}

class SearchBenchmark : public testing::ProgramTest {};

TEST_F(SearchBenchmark, DISABLED_NameSearchAgainstASequentialRead) {
  tree.users.clear();
  for (int n = 0; n < 65000; ++n) tree.users.push_back(builder::SampleUser(n));
  Tev& tev = StartUpOnly();
  ASSERT_EQ(tev.rec.LastRecord, 64999);

  const std::string cat = "cat '" + UserFile() + "' > /dev/null";
  ASSERT_EQ(std::system(cat.c_str()), 0);  // into the page cache
  const double read_ms = BestOf(10, [&] { ASSERT_EQ(std::system(cat.c_str()), 0); });

  const double search_ms = BestOf(10, [&] {
    h->keys.Type("n");
    h->keys.Press(ExtendedKey(scan::kCtrlEnd));
    h->keys.Type("zqx\r");
    h->keys.Pause(3100);  // ends the wait after "No Matches Found!"
    HandleKey(tev, "S");
  });
  EXPECT_EQ(tev.SearchField, -1);
  EXPECT_EQ(tev.rec.CurrentRecord, 0);

  std::printf("65000 users, %.1f MB\n", 65000.0 * tev.rec.Stride / 1e6);
  std::printf("cat USER.BBS > /dev/null: %8.2f ms\n", read_ms);
  std::printf("Name search, no match:    %8.2f ms (%.2f x the read)\n", search_ms,
              search_ms / read_ms);
}

}  // namespace
}  // namespace tev
