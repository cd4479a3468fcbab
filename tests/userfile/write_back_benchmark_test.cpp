// Not run by default: the cost of writing back one record of a 65,000-user
// file, beside the write-back as it was before it compared the record with
// the file (open, read, write, close) and a bare write of the record; and
// the cost of loading a record with and without the look for the caller of
// the BBS's running nodes.
//   tev_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteBackBenchmark*'
#include <cstdio>
#include <string>

#include "support/bench_line.h"
#include "support/best_of.h"
#include "userfile/user_file.h"
#include "userfile/user_file_fixture.h"

namespace tev {
namespace {

using testing::BestOf;
using testing::MakeUser;
using testing::WriteBytes;

constexpr int kUsers = 65000, kRounds = 2000;
constexpr std::uint32_t kStride = 460;

class WriteBackBenchmark : public testing::UserFileTest {
 protected:
  void SetUp() override {
    WriteUsers(kUsers, kStride);
    Load(kUsers - 1);
  }
  // Microseconds per round, the fastest of a few batches.
  template <typename Round>
  double PerRound(Round round) {
    return BestOf(7,
                  [&] {
                    for (int i = 0; i < kRounds; ++i) round(i);
                  }) *
           1000.0 / kRounds;
  }
  std::uint64_t LastOffset() const { return std::uint64_t{kUsers - 1} * kStride; }
};

TEST_F(WriteBackBenchmark, DISABLED_WriteBackAgainstTheWriteItReplaced) {
  // The two writes of old write the record as it is, so that the file
  // still holds the record as loaded afterwards.
  const UserRecord image = buffer.record;
  const double bare = PerRound([&](int) {
    auto file = files.Open("USER.BBS", OpenMode::kWrite);
    file->WriteAt(LastOffset(), image.image());
  });
  const double before = PerRound([&](int) {
    auto file = files.Open("USER.BBS", OpenMode::kReadWrite);
    UserRecord on_disk;
    file->ReadAt(LastOffset(), on_disk.image());
    file->WriteAt(LastOffset(), image.image());
  });
  const double unchanged = PerRound([&](int i) {
    buffer.record.setTimeToday(static_cast<std::uint16_t>(i));
    buffer.ModifiedFlag = true;
    if (WriteBack(files, names, buffer).result != WriteBackResult::kWritten) std::abort();
  });
  const double merged = PerRound([&](int i) {
    // The file no longer holds the record as loaded: every round merges.
    buffer.loaded.setTimeCredit(static_cast<std::uint16_t>(buffer.loaded.timeCredit() ^ 1));
    buffer.record.setTimeToday(static_cast<std::uint16_t>(i));
    buffer.ModifiedFlag = true;
    if (WriteBack(files, names, buffer).result != WriteBackResult::kMerged) std::abort();
  });
  std::printf("one record of %d users, microseconds a write-back\n", kUsers);
  std::printf("bare write (open, write, close):          %6.2f\n", bare);
  std::printf("before (open, read, write, close):        %6.2f\n", before);
  std::printf("write-back, file as loaded:               %6.2f (%.2f x before, %.2f x bare)\n",
              unchanged, unchanged / before, unchanged / bare);
  std::printf("write-back that merges a node's change:   %6.2f (%.2f x before, %.2f x bare)\n",
              merged, merged / before, merged / bare);
  testing::PrintBench({"write_back", "us", unchanged, "open_read_write", before});
  testing::PrintBench({"write_back_merge", "us", merged, "open_read_write", before});
}

TEST_F(WriteBackBenchmark, DISABLED_LoadWithTheLookForTheCallerOfEachNode) {
  // A system folder as a BBS keeps it: the user file and a hundred other
  // files, then four nodes running.
  for (int n = 0; n < 100; ++n) WriteBytes(folder.Host("FILE" + std::to_string(n) + ".DAT"), "");
  const double plain = PerRound([&](int) { Load(kUsers - 1); });
  names.system = "";
  const double idle = PerRound([&](int) { Load(kUsers - 1); });
  for (int node = 1; node <= 4; ++node) {
    const std::string hex = "0" + std::to_string(node);
    WriteBytes(folder.Host("ACTIVE" + hex + ".BBS"), "");
    const UserRecord caller = MakeUser(node, kStride);
    WriteBytes(folder.Host("LASTUS" + hex + ".BBS"),
               std::vector<std::uint8_t>(caller.image().begin(), caller.image().end()));
  }
  const double busy = PerRound([&](int) { Load(kUsers - 1); });
  if (buffer.OnlineNode) std::abort();
  std::printf("loading one record, microseconds\n");
  std::printf("without the look for callers:              %6.2f\n", plain);
  std::printf("with it, no node running (101 files):      %6.2f (%.2f x)\n", idle, idle / plain);
  std::printf("with it, four nodes running (109 files):   %6.2f (%.2f x)\n", busy, busy / plain);
}

}  // namespace
}  // namespace tev
