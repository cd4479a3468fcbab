/*
 * Compares slots handed out from a list of used ones with a slower reference that writes the user
 * file and scans it again for each new user. Both sides start from the same used slots, and the
 * slot the reference finds is given to the next user before the file is rewritten. A last test
 * without files covers a full range of slots.
 */
#include "userfile/free_slots.h"

#include <gtest/gtest.h>

#include <numeric>

#include "user_file_fixture.h"

namespace tev {
namespace {

class FreeSlotsTest : public testing::UserFileTest {};

// The slots handed out in one go are those that the lowest-free-slot rule
// finds when it reads the file again after every new user.
TEST_F(FreeSlotsTest, HandsOutTheSlotsOfTheRuleAppliedOncePerNewUser) {
  constexpr std::uint32_t kStride = 480;
  struct Case {
    const char* name;
    std::vector<std::uint16_t> used;
  } cases[] = {
      {"no gap", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"a gap in the middle", {0, 1, 5, 6}},
      {"no gap and the count in use", {3, 4, 5}},
      {"slots far above the count", {100, 101, 102}},
      {"the same slot twice", {5, 5, 6, 9}},
      {"out of order", {9, 2, 7, 0}},
      {"at the top of the signed words", {32767, 32766}},
      {"on both sides of zero", {65535, 0, 1}},
      {"the lowest and the highest signed word", {32767, 32768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<UserRecord> users;
    for (std::size_t n = 0; n < c.used.size(); ++n) {
      users.push_back(testing::MakeUser(static_cast<int>(n), kStride));
      users.back().setLastReadIndex(c.used[n]);
    }
    // Built once, before the loop: it gets no word of the users added later and has to account for
    // the slots it handed out itself.
    FreeSlots slots(c.used);
    for (int step = 0; step < 40; ++step) {
      WriteUserFile(users, kStride);
      const std::optional<std::uint16_t> rule = ScanSlots(files, names.path, buffer).free;
      ASSERT_TRUE(rule.has_value());
      ASSERT_EQ(slots.Take(), rule) << "new user " << step;
      users.push_back(testing::MakeUser(static_cast<int>(users.size()), kStride));
      users.back().setLastReadIndex(*rule);
    }
  }
}

TEST(FreeSlots, NothingWhenEverySlotIsTaken) {
  std::vector<std::uint16_t> used(65535);
  std::iota(used.begin(), used.end(), std::uint16_t{0});
  // The list held 0 to 65534. Putting 65535 in the place of 12345 leaves 12345 as the one free
  // value of the 65536, so the second Take finds nothing.
  used[12345] = 65535;
  FreeSlots slots(used);
  EXPECT_EQ(slots.Take(), 12345);
  EXPECT_EQ(slots.Take(), std::nullopt);
}

}  // namespace
}  // namespace tev
