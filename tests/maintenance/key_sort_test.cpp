/*
 * Checks the order SortByKeys gives to small key lists written out by hand and to lists of 20,001
 * generated keys. Entries starts the order array at 0, 1, 2 and so on, and Sorted returns that
 * array after the sort, so an expected value lists original indices in their new places. Entry 0
 * takes no part in the sorting and comes first in each expected order. Secondary keys matter just
 * inside a run of equal primary keys, and just when the second pass is switched on.
 */
#include "maintenance/key_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tev {
namespace {

using D = SortDirection;

// Entries 0..n-1 whose physical numbers are their indices.
SortEntries Entries(std::vector<std::string> primary, std::vector<std::string> secondary = {}) {
  SortEntries entries;
  // The size is read from primary here, before the next line moves it away; after the move it
  // could no longer be relied on.
  entries.secondary = secondary.empty() ? std::vector<std::string>(primary.size()) : secondary;
  entries.primary = std::move(primary);
  for (std::size_t k = 0; k < entries.primary.size(); ++k) {
    entries.order.push_back(static_cast<std::int32_t>(k));
  }
  return entries;
}

std::vector<std::int32_t> Sorted(SortEntries entries, D primary, SecondaryPass secondary = {}) {
  SortByKeys(entries, primary, secondary);
  return entries.order;
}

using Order = std::vector<std::int32_t>;

TEST(SortByKeys, OrdersByThePrimaryKeysAndKeepsEntryZeroFirst) {
  // Entry 0 holds the largest key and still stays where it is.
  const std::vector<std::string> keys = {"ZZZ", "00100", "00010", "0001", "", "0010"};
  // The keys are text, not numbers: "" comes first, then "0001", its extension "00010", "0010" and
  // "00100".
  EXPECT_EQ(Sorted(Entries(keys), D::kAscending), (Order{0, 4, 3, 2, 5, 1}));
  EXPECT_EQ(Sorted(Entries(keys), D::kDescending), (Order{0, 1, 5, 2, 3, 4}));
}

TEST(SortByKeys, EqualKeysLandInTheOrderTheQuicksortLeavesThem) {
  // Not a stable order: the saved file shows it, so it is pinned here.
  const std::vector<std::string> keys = {"", "X", "A", "X", "A"};
  // A stable sort would give 0, 2, 4, 1, 3; here the two A entries change places while the two X
  // entries keep theirs.
  EXPECT_EQ(Sorted(Entries(keys), D::kAscending), (Order{0, 4, 2, 1, 3}));
}

TEST(SortByKeys, KeysCompareByteByByteAndAPrefixComesFirst) {
  // The keys come upper-cased; bytes above 0x7F (CP437 letters) sort last.
  const std::vector<std::string> keys = {"", "M\x81LLER", "MULLER", "MUL", "MZ"};
  // Bytes compare as unsigned: as a signed char 0x81 would be negative and put entry 1 before
  // "MUL".
  EXPECT_EQ(Sorted(Entries(keys), D::kAscending), (Order{0, 3, 2, 4, 1}));
  // Keys that share their first eight bytes, of eight bytes and more.
  const std::vector<std::string> long_keys = {"",           "ABCDEFGHIJ", "ABCDEFG\x81X",
                                              "ABCDEFGHIA", "ABCDEFGH",   "ABCDEFGHI"};
  EXPECT_EQ(Sorted(Entries(long_keys), D::kAscending), (Order{0, 4, 5, 3, 1, 2}));
  EXPECT_EQ(Sorted(Entries(long_keys), D::kDescending), (Order{0, 2, 1, 3, 5, 4}));
}

TEST(SortByKeys, SecondaryKeysOrderEveryRunOfEqualPrimaryKeys) {
  const std::vector<std::string> last = {"", "SMITH", "EVANS", "SMITH", "EVANS", "", "SMITH", ""};
  // The blank names of entries 5 and 7 form a run next to entry 0, whose keys are blank too. Entry
  // 0 stays out of that run: with descending secondary keys it would otherwise land behind "B" and
  // "A".
  const std::vector<std::string> first = {"", "ANN", "MARY", "JOHN", "GEORGE", "B", "ZED", "A"};
  struct Case {
    const char* name;
    D primary;
    SecondaryPass secondary;
    Order order;
  } cases[] = {
      {"ascending within ascending",
       D::kAscending,
       {true, D::kAscending},
       {0, 7, 5, 4, 2, 1, 3, 6}},
      {"descending within ascending",
       D::kAscending,
       {true, D::kDescending},
       {0, 5, 7, 2, 4, 6, 3, 1}},
      {"ascending within descending",
       D::kDescending,
       {true, D::kAscending},
       {0, 1, 3, 6, 4, 2, 7, 5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sorted(Entries(last, first), c.primary, c.secondary), c.order) << c.name;
  }
}

TEST(SortByKeys, OneRunCanCoverTheWholeFile) {
  const std::vector<std::string> last(6, "SMITH");
  const std::vector<std::string> first = {"ZOE", "EVE", "CAROL", "ALICE", "DORA", "BEA"};
  // ZOE is the largest first name but belongs to entry 0, so it stays in front and the other five
  // are sorted behind it.
  EXPECT_EQ(Sorted(Entries(last, first), D::kAscending, {true, D::kAscending}),
            (Order{0, 3, 5, 2, 4, 1}));
}

TEST(SortByKeys, WithoutTheSecondPassTheSecondaryKeysDecideNothing) {
  const std::vector<std::string> last = {"", "B", "A", "B"};
  EXPECT_EQ(Sorted(Entries(last, {"", "Z", "second", "A"}), D::kAscending, {}),
            Sorted(Entries(last, {"", "A", "second", "Z"}), D::kAscending, {}));
}

TEST(SortByKeys, TinyFilesAreLeftAsTheyAre) {
  EXPECT_EQ(Sorted(Entries({}), D::kAscending), Order{});
  EXPECT_EQ(Sorted(Entries({"B"}), D::kAscending, {true, D::kAscending}), Order{0});
  EXPECT_EQ(Sorted(Entries({"B", "A"}), D::kDescending), (Order{0, 1}));
}

TEST(SortByKeys, ManyKeysInEveryOrderComeOutSorted) {
  // The stack of pending ranges stays small for sorted, reversed and
  // repetitive input alike.
  for (const int kind : {0, 1, 2, 3}) {
    std::vector<std::string> keys(20001);
    for (int k = 1; k <= 20000; ++k) {
      const int value = kind == 0   ? k
                        : kind == 1 ? 20000 - k
                        : kind == 2 ? k % 7
                                    : k * 7919 % 20011;
      // Adding 100000 makes each key six digits long, so text order equals number order; without
      // it "9" would sort after "10".
      keys[static_cast<std::size_t>(k)] = std::to_string(100000 + value);
    }
    SortEntries entries = Entries(keys);
    SortByKeys(entries, D::kAscending, {});
    std::vector<std::int32_t> seen = entries.order;
    // Sorted, the indices must read 0, 1, 2 and so on. This catches an entry lost or doubled,
    // which the comparison of neighbours below could miss.
    std::sort(seen.begin(), seen.end());
    for (std::size_t k = 0; k < seen.size(); ++k) ASSERT_EQ(seen[k], static_cast<std::int32_t>(k));
    for (std::size_t k = 1; k + 1 < entries.order.size(); ++k) {
      ASSERT_LE(keys[static_cast<std::size_t>(entries.order[k])],
                keys[static_cast<std::size_t>(entries.order[k + 1])])
          << kind << " at " << k;
    }
  }
}

}  // namespace
}  // namespace tev
