// Not run by default: the cost of a Name or Desc search that finds nothing
// in a 65,000-user file, beside a plain sequential read of the same files.
//   tev_tests --gtest_also_run_disabled_tests --gtest_filter='*SearchBenchmark*'
#include <cstdio>

#include "screen/main_loop.h"
#include "search_fixture.h"
#include "startup/key_table.h"
#include "support/bench_line.h"
#include "support/best_of.h"

namespace tev {
namespace {

using testing::BestOf;
using testing::CatMilliseconds;

class SearchBenchmark : public testing::ProgramTest {
 protected:
  // 65,000 users; every `described`-th of them has a description.
  Tev& StartOnALargeFile(int described) {
    tree.users.clear();
    for (int n = 0; n < 65000; ++n) {
      tree.users.push_back(builder::SampleUser(n));
      if (described > 0 && n % described == 0) {
        tree.descriptions[n] = "User " + std::to_string(n) +
                               " calls in most evenings and runs a board about model railways.";
      }
    }
    Tev& tev = StartUpOnly();
    EXPECT_EQ(tev.rec.LastRecord, 64999);
    return tev;
  }

  // The fastest of a few searches by the hot letter that find nothing.
  double NoMatchSearch(Tev& tev, char hot_letter) {
    const double ms = BestOf(10, [&] {
      h->keys.Type(std::string(1, hot_letter));
      h->keys.Press(ExtendedKey(scan::kCtrlEnd));
      h->keys.Type("zqx\r");
      h->keys.Pause(3100);  // ends the wait after "No Matches Found!"
      HandleKey(tev, MainKeys(), "S");
    });
    EXPECT_EQ(tev.SearchField, -1);
    EXPECT_EQ(tev.rec.CurrentRecord, 0);
    return ms;
  }
};

TEST_F(SearchBenchmark, DISABLED_NameSearchAgainstASequentialRead) {
  Tev& tev = StartOnALargeFile(0);
  const double read_ms = CatMilliseconds("'" + UserFile() + "'");
  ASSERT_GT(read_ms, 0);
  double search_ms = 0;
  const testing::Memory memory = testing::MemoryOf([&] { search_ms = NoMatchSearch(tev, 'n'); });

  std::printf("65000 users, %.1f MB\n", 65000.0 * tev.rec.Stride / 1e6);
  std::printf("cat USER.BBS > /dev/null: %8.2f ms\n", read_ms);
  std::printf("Name search, no match:    %8.2f ms (%.2f x the read)\n", search_ms,
              search_ms / read_ms);
  testing::PrintBench({"name_search", "ms", search_ms, "cat", read_ms, memory});
}

TEST_F(SearchBenchmark, DISABLED_DescSearchAgainstASequentialRead) {
  Tev& tev = StartOnALargeFile(3);
  const std::string descriptions = root + "/USER.EXT";
  const double read_ms = CatMilliseconds("'" + UserFile() + "' '" + descriptions + "'");
  ASSERT_GT(read_ms, 0);
  double search_ms = 0;
  const testing::Memory memory = testing::MemoryOf([&] { search_ms = NoMatchSearch(tev, 'd'); });

  std::printf("65000 users, %.1f MB; a third described, %.1f MB of descriptions\n",
              65000.0 * tev.rec.Stride / 1e6,
              static_cast<double>(std::filesystem::file_size(descriptions)) / 1e6);
  std::printf("cat USER.BBS USER.EXT > /dev/null: %8.2f ms\n", read_ms);
  std::printf("Desc search, no match:             %8.2f ms (%.2f x the read)\n", search_ms,
              search_ms / read_ms);
  testing::PrintBench({"desc_search", "ms", search_ms, "cat", read_ms, memory});
}

}  // namespace
}  // namespace tev
