#include "maintenance/ordered_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

using testing::Bytes;
using Order = std::vector<std::int32_t>;

// An odd stride, so that no record lines up with a block by chance; a file
// of a little over two blocks.
constexpr std::uint32_t kStride = 461;
constexpr std::size_t kRecords = 5000;

class OrderedCopyTest : public ::testing::Test {
 protected:
  OrderedCopyTest() {
    for (std::size_t at = 0; at < kRecords * kStride; ++at) {
      old_.push_back(static_cast<std::uint8_t>(at * 31 + at / kStride));
    }
    folder.Write("OLD.BBS", old_);
  }

  // The old file's records in the order.
  Bytes Rearranged(const Order& order) const {
    Bytes bytes;
    for (const std::int32_t physical : order) {
      const auto from = old_.begin() + physical * static_cast<std::ptrdiff_t>(kStride);
      bytes.insert(bytes.end(), from, from + kStride);
    }
    return bytes;
  }

  // The new file CopyInOrder writes, or nothing when the write failed.
  std::optional<Bytes> Copied(const Order& order) const {
    const std::optional<File> from = folder.files.Open("OLD.BBS", OpenMode::kRead);
    EXPECT_TRUE(from);
    ReplacementFile to(folder.files, "NEW.BBS", "NEW.$$$");
    if (!CopyInOrder(*from, kStride, order, to) || !to.Commit()) return std::nullopt;
    return folder.Read("NEW.BBS");
  }

  testing::ScratchFolder folder;
  Bytes old_;
};

TEST_F(OrderedCopyTest, EveryOrderComesOutWhole) {
  Order same(kRecords);
  std::iota(same.begin(), same.end(), 0);
  Order reversed(same.rbegin(), same.rend());
  Order shuffled = same;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(1207));
  // A stretch moved, the last two records left at the end, as records
  // appended after a sort are.
  Order appended = same;
  std::rotate(appended.begin() + 1, appended.begin() + 3, appended.end() - 2);
  const struct {
    const char* name;
    const Order& order;
  } orders[] = {
      {"same", same}, {"reversed", reversed}, {"shuffled", shuffled}, {"appended", appended}};
  for (const auto& o : orders) EXPECT_TRUE(Copied(o.order) == Rearranged(o.order)) << o.name;
}

TEST_F(OrderedCopyTest, ARecordBeyondTheFileEndsThroughTheFailureExit) {
  Order same(kRecords);
  std::iota(same.begin(), same.end(), 0);
  Order beyond = same;
  beyond[7] = static_cast<std::int32_t>(kRecords);
  const struct {
    const char* name;
    std::size_t records_in_file;
    const Order& order;
  } cases[] = {{"a file one record short", kRecords - 1, same},
               {"an order naming a record past the last", kRecords, beyond}};
  for (const auto& c : cases) {
    folder.Write("OLD.BBS", Bytes(old_.begin(), old_.begin() + c.records_in_file * kStride));
    try {
      Copied(c.order);
      ADD_FAILURE() << c.name << ": the copy went on";
    } catch (const FailureExit& exit) {
      EXPECT_EQ(exit.failure, Failure::kUserFileRead) << c.name;
    }
  }
}

}  // namespace
}  // namespace tev
