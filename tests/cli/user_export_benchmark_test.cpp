// Not run by default: `tev --export` of a 65,000-user file beside `cat` of
// the same file, both started through the shell with their output thrown
// away.
//   tev_tests --gtest_also_run_disabled_tests --gtest_filter='*ExportBenchmark*'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/bench_line.h"
#include "support/best_of.h"
#include "support/child_cost.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

using testing::BestOf;
using testing::CatMilliseconds;

TEST(ExportBenchmark, DISABLED_ExportAgainstASequentialRead) {
  testing::ScratchFolder folder;
  const std::string root = folder.Host();
  testing::WriteLargeTree(root);
  const std::string user_file = root + "/USER.BBS";

  const double read_ms = CatMilliseconds("'" + user_file + "'");
  ASSERT_GT(read_ms, 0);
  std::printf("65000 users, %.1f MB\n",
              static_cast<double>(std::filesystem::file_size(user_file)) / 1e6);
  std::printf("cat USER.BBS > /dev/null:        %8.2f ms\n", read_ms);
  for (const char* format : {"csv", "json"}) {
    const std::string command = "cd '" + root + "' && '" TEV_BINARY "' --export " + format;
    const std::string to_file = command + " > '" + folder.Host("export.out") + "'";
    ASSERT_EQ(std::system(to_file.c_str()), 0);
    const auto bytes = std::filesystem::file_size(folder / "export.out");
    bool failed = false;
    const double export_ms =
        BestOf(10, [&] { failed |= std::system((command + " > /dev/null").c_str()) != 0; });
    ASSERT_FALSE(failed);
    std::printf("tev --export %-4s > /dev/null:   %8.2f ms (%.2f x the read; %.1f MB out)\n",
                format, export_ms, export_ms / read_ms, static_cast<double>(bytes) / 1e6);
    // One run more for its peak memory, without a shell.
    const long peak_kb = testing::RunChild(root, {TEV_BINARY, "--export", format}).peak_kb;
    const std::string bench = std::string("export_") + format;
    testing::PrintBench({bench.c_str(), "ms", export_ms, "cat", read_ms, {peak_kb, peak_kb}});
  }
}

}  // namespace
}  // namespace tev
