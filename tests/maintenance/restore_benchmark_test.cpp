// Not run by default: moving 1,000 tagged users back into a user file of
// 64,000 beside a `cp` of that user file.
//   tev_tests --gtest_also_run_disabled_tests --gtest_filter='*RestoreBenchmark*'
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "maintenance/tagged_move.h"
#include "purged_users.h"
#include "support/bench_line.h"
#include "support/best_of.h"
#include "support/program_test.h"

namespace tev {
namespace {

using testing::BestOf;

class RestoreBenchmark : public testing::ProgramTest {};

TEST_F(RestoreBenchmark, DISABLED_MovingUsersBackAgainstACopy) {
  tree.users.clear();
  for (int n = 0; n < 64000; ++n) tree.users.push_back(builder::SampleUser(n));
  // 1,000 tagged among 2,000 purged users, so that a new purged-users file
  // is written too.
  std::vector<UserRecord> purged;
  for (int n = 0; n < 2000; ++n) {
    purged.push_back(testing::PurgedUser(n, 23, n % 2 == 0 ? kStateTagged : kStateDeleted));
  }
  for (const int length20 : {23, 24}) {
    tree.record_length20 = static_cast<std::uint8_t>(length20);
    root = tree.Write();
    const std::string users = testing::FileBytes(UserFile());
    const std::string purged_bytes = testing::PurgedImages(purged);
    Tev& tev = StartUpOnly();

    const std::string cp = "cp '" + UserFile() + "' '" + root + "/COPY.BBS'";
    bool failed = std::system(cp.c_str()) != 0;
    const double copy_ms = BestOf(10, [&] { failed |= std::system(cp.c_str()) != 0; });
    ASSERT_FALSE(failed);

    // Each run on the files as they were: the restore of the files is not
    // timed.
    double best = 1e300;
    testing::Memory memory;
    for (int run = 0; run < 10; ++run) {
      testing::WriteBytes(UserFile(), users);
      testing::WriteBytes(root + "/USER.PRG", purged_bytes);
      MoveResult result;
      const testing::Memory once = testing::MemoryOf(
          [&] { best = std::min(best, BestOf(1, [&] { result = MoveTaggedUsers(tev); })); });
      memory = {std::max(memory.peak_kib, once.peak_kib), std::max(memory.rise_kib, once.rise_kib)};
      ASSERT_EQ(result.moved, 1000);
      ASSERT_FALSE(result.failure);
    }
    std::printf("64000 users, stride %u, %.1f MB; 1000 of 2000 purged users tagged\n",
                tev.rec.Stride, 64000.0 * tev.rec.Stride / 1e6);
    std::printf("cp USER.BBS:               %8.2f ms\n", copy_ms);
    std::printf("moving 1000 users back:    %8.2f ms (%.2f x the copy; two files flushed)\n", best,
                best / copy_ms);
    const std::string bench = "restore_1000_stride" + std::to_string(tev.rec.Stride);
    testing::PrintBench({bench.c_str(), "ms", best, "cp", copy_ms, memory});
  }
}

}  // namespace
}  // namespace tev
