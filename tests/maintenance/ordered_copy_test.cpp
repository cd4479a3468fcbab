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

constexpr std::uint32_t kStride = 7;  // an odd stride, so that no record lines up by chance
constexpr std::size_t kRecords = 50;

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
  std::optional<Bytes> Copied(const Order& order, std::size_t part_bytes) const {
    const std::optional<File> from = folder.files.Open("OLD.BBS", OpenMode::kRead);
    EXPECT_TRUE(from);
    ReplacementFile to(folder.files, "NEW.BBS", "NEW.$$$");
    if (!CopyInOrder(*from, kStride, order, to, part_bytes) || !to.Commit()) return std::nullopt;
    return folder.Read("NEW.BBS");
  }

  testing::ScratchFolder folder;
  Bytes old_;
};

TEST_F(OrderedCopyTest, EveryOrderComesOutWholeWhateverTheSizeOfAPart) {
  Order same(kRecords);
  std::iota(same.begin(), same.end(), 0);
  Order reversed(same.rbegin(), same.rend());
  Order shuffled = same;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(1207));
  // A sorted file with two records appended after the sort.
  Order appended = same;
  std::rotate(appended.begin() + 1, appended.begin() + 3, appended.end() - 2);
  const struct {
    const char* name;
    const Order& order;
  } orders[] = {
      {"same", same}, {"reversed", reversed}, {"shuffled", shuffled}, {"appended", appended}};
  // One record a part, parts that end inside a record, one part.
  for (const std::size_t part_bytes :
       {std::size_t{1}, std::size_t{3 * kStride + 2}, kOrderedCopyPartBytes}) {
    for (const auto& o : orders) {
      EXPECT_EQ(Copied(o.order, part_bytes), Rearranged(o.order)) << o.name << ", " << part_bytes;
    }
  }
}

TEST_F(OrderedCopyTest, ARecordBeyondTheFileEndsThroughTheFailureExit) {
  folder.Write("OLD.BBS", Bytes(old_.begin(), old_.end() - kStride));
  Order order(kRecords);
  std::iota(order.begin(), order.end(), 0);
  try {
    Copied(order, 4 * kStride);
    ADD_FAILURE() << "the copy went on";
  } catch (const FailureExit& exit) {
    EXPECT_EQ(exit.failure, Failure::kUserFileRead);
  }
}

}  // namespace
}  // namespace tev
