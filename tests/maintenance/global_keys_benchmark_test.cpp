// Not run by default: the run over 65,000 users beside a `cp` of the same
// user file.
//   tev_tests --gtest_also_run_disabled_tests --gtest_filter='*GlobalKeysBenchmark*'
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "maintenance/key_pass.h"
#include "support/bench_line.h"
#include "support/best_of.h"
#include "support/program_test.h"

namespace tev {
namespace {

using testing::BestOf;

class GlobalKeysBenchmark : public testing::ProgramTest {
 protected:
  // The fastest of a few copies of the user file, once before to bring it
  // into the page cache; -1 when cp fails.
  double CopyMilliseconds() const {
    const std::string cp = "cp '" + UserFile() + "' '" + root + "/COPY.BBS'";
    bool failed = std::system(cp.c_str()) != 0;
    const double ms = BestOf(10, [&] { failed |= std::system(cp.c_str()) != 0; });
    return failed ? -1 : ms;
  }
};

TEST_F(GlobalKeysBenchmark, DISABLED_ProcessingAgainstACopy) {
  tree.users.clear();
  // Every other user of level 5, so that the users of one level can lie
  // apart as far as they can without being neighbours.
  for (int n = 0; n < 65000; ++n) {
    tree.users.push_back(builder::SampleUser(n));
    if (n % 2 == 1) tree.users.back().setAccessLevel(5);
  }
  for (const int length20 : {23, 24}) {
    tree.record_length20 = static_cast<std::uint8_t>(length20);
    root = tree.Write();
    Tev& tev = StartUpOnly();
    ASSERT_EQ(tev.rec.LastRecord, 64999);
    const double copy_ms = CopyMilliseconds();
    ASSERT_GT(copy_ms, 0);

    std::printf("65000 users, stride %u, %.1f MB\n", tev.rec.Stride,
                65000.0 * tev.rec.Stride / 1e6);
    std::printf("cp USER.BBS:                         %8.2f ms\n", copy_ms);
    struct Case {
      const char* name;
      const char* bench;
      std::optional<std::uint16_t> level;  // nothing: every level
    } cases[] = {{"every level", "global_keys_all_levels", std::nullopt},
                 {"level 30", "global_keys_one_level", 30},
                 {"every other", "global_keys_every_other", 5}};
    for (const Case& c : cases) {
      KeyChanges changes;
      if (c.level) {
        changes.levels.set(*c.level);
      } else {
        changes.levels.set();
      }
      // Key X set and cleared in turn, so that every run changes every user
      // of the levels.
      changes.clear = 1u << 31;
      std::int64_t changed = 0;
      double ms = 0;
      const testing::Memory memory = testing::MemoryOf([&] {
        ms = BestOf(10, [&] {
          std::swap(changes.set, changes.clear);
          changed = ApplyKeyChanges(tev.files, tev.paths.UserFilePath, *tev.rec.Layout,
                                    tev.rec.Stride, changes);
        });
      });
      std::printf("Ctrl-P, %-12s (%5lld changed): %8.2f ms (%.2f x the copy)\n", c.name,
                  static_cast<long long>(changed), ms, ms / copy_ms);
      const std::string bench = c.bench + std::string("_stride") + std::to_string(tev.rec.Stride);
      testing::PrintBench({bench.c_str(), "ms", ms, "cp", copy_ms, memory});
    }
  }
}

}  // namespace
}  // namespace tev
