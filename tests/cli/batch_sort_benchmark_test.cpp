// Not run by default: the batch sort and save of 65,000 users by the real
// binary, beside a `cp` of the same user file plus one fsync, measured in the
// same run, and the peak memory of both.
//   tev_tests --gtest_also_run_disabled_tests --gtest_filter='*BatchSortBenchmark*'
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/bench_line.h"
#include "support/child_cost.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

namespace fs = std::filesystem;

using testing::Best;
using testing::Cost;
using testing::FlushFile;
using testing::MiB;
using testing::RunChild;
using testing::WriteLargeTree;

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
    copy = Best(copy, RunChild(root, {"/bin/cp", "UNSORTED.BBS", "COPY.BBS"}, {"COPY.BBS"}));
  }
  std::printf("65000 users, %.1f MB; best of %d runs each\n",
              static_cast<double>(fs::file_size(unsorted)) / 1e6, kRuns);
  std::printf("cp USER.BBS + fsync: %8.1f ms, peak %6.1f MiB\n", copy.ms, MiB(copy.peak_kb));
  std::printf("tev /sL1:            %8.1f ms, peak %6.1f MiB (%.2f x the copy)\n", sort.ms,
              MiB(sort.peak_kb), sort.ms / copy.ms);
  testing::PrintBench(
      {"sort_save", "ms", sort.ms, "cp_fsync", copy.ms, {sort.peak_kb, sort.peak_kb}});
}

}  // namespace
}  // namespace tev
