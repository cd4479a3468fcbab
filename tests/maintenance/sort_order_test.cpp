/*
 * Sorts small user files by the fields and directions set in the program state, then checks the
 * outcome code and the order in which the names come out. Start writes the named users and starts
 * the program, so it has to run before the sort keys and direction bytes are set on the Tev it
 * returns. SortUserFile reads those settings, and NamesShown or RecordOrder tells the result. The
 * first record keeps its place in each expected order, whatever its name.
 */
#include "maintenance/sort_order.h"

#include <gtest/gtest.h>

#include "maintenance/sort_keys.h"
#include "sort_fixture.h"
#include "support/real_bbs.h"

namespace tev {
namespace {

using Names = std::vector<std::string>;

class SortOrderTest : public testing::SortTest {
 protected:
  Tev& Start(const Names& names) {
    NameUsers(names);
    return StartUpOnly();
  }
  void SetDirections(Tev& tev, bool primary_descending, bool secondary_descending) {
    tev.config.record[config_offset::kPrimaryDirection] = primary_descending ? 1 : 0;
    // Any value but 1 is ascending.
    tev.config.record[config_offset::kSecondaryDirection] = secondary_descending ? 1 : 2;
  }
};

TEST_F(SortOrderTest, SortsByOneOrTwoFieldsIgnoringCaseAndKeepsTheFirstRecordFirst) {
  // "Zed Sysop" heads each list although Sysop would come last among the ascending last names. The
  // two EVANS records tie on the primary key, so the first name puts George before mary. The
  // single word "Prince" serves as last name in the first two cases and as first name in the
  // third.
  const Names names = {"Zed Sysop", "mary evans",   "John SMITH",
                       "Ann Smith", "George EVANS", "Prince"};
  struct Case {
    const char* name;
    SortField primary, secondary;
    bool primary_descending, secondary_descending;
    Names shown;
  } cases[] = {
      {"last names, then first names",
       SortField::kLastName,
       SortField::kFirstName,
       false,
       false,
       {"Zed Sysop", "George EVANS", "mary evans", "Prince", "Ann Smith", "John SMITH"}},
      {"both descending",
       SortField::kLastName,
       SortField::kFirstName,
       true,
       true,
       {"Zed Sysop", "John SMITH", "Ann Smith", "Prince", "mary evans", "George EVANS"}},
      {"first names, the same field twice",
       SortField::kFirstName,
       SortField::kFirstName,
       true,
       false,
       {"Zed Sysop", "Prince", "mary evans", "John SMITH", "George EVANS", "Ann Smith"}},
  };
  for (const Case& c : cases) {
    Tev& tev = Start(names);
    tev.rec.PrimarySortKey = static_cast<int>(c.primary);
    tev.rec.SecondarySortKey = static_cast<int>(c.secondary);
    SetDirections(tev, c.primary_descending, c.secondary_descending);
    ASSERT_EQ(SortUserFile(tev), SortOutcome::kSorted) << c.name;
    EXPECT_EQ(tev.rec.PrimarySortKey, static_cast<int>(c.primary)) << c.name;
    EXPECT_EQ(NamesShown(), c.shown) << c.name;
  }
}

TEST_F(SortOrderTest, TooMuchPrimaryKeyTextLeavesNoSortedOrder) {
  // The primary keys of records 1-3 hold 4 + 4 + 5 characters.
  Tev& tev = Start({"Ada Sysop", "Mary Ann", "John Ann", "Peter Ann"});
  tev.rec.PrimarySortKey = static_cast<int>(SortField::kFirstName);
  // The limit is inclusive: 4 + 4 + 5 = 13 characters just fit, and the key of the first record
  // does not count.
  EXPECT_EQ(SortUserFile(tev, 13), SortOutcome::kSorted);
  EXPECT_EQ(NamesShown(), (Names{"Ada Sysop", "John Ann", "Mary Ann", "Peter Ann"}));

  // One character less fails. The sorted order of the call above is still in place here, so the
  // checks below show that a failure drops it.
  EXPECT_EQ(SortUserFile(tev, 12), SortOutcome::kTooMuchKeyText);
  EXPECT_EQ(tev.rec.PrimarySortKey, 0);
  EXPECT_TRUE(tev.rec.RecordOrder.empty());
}

// The Linux build's records are 468 bytes: the keys come through its own
// field table.
TEST_F(SortOrderTest, WorksOnTheUserFileTheBbsLinuxBuildWrote) {
  testing::CopyRealFiles(testing::kRealBbsWritten / "unix", folder);
  h = std::make_unique<testing::Harness>(
      folder.Host(), std::map<std::string, std::string>{{"MAXIMUS", "etc/max.prm"}});
  Tev& tev = h->tev;
  StartUp(tev, {});
  // Without this layout the keys would not come through the Linux field table, and the order below
  // would prove nothing about it.
  ASSERT_EQ(tev.rec.Layout, &kLinuxLayout);
  tev.rec.PrimarySortKey = static_cast<int>(SortField::kLastName);
  ASSERT_EQ(SortUserFile(tev), SortOutcome::kSorted);
  // Ada Sysop, Mary Ann Evans, John Smith, Prince.
  EXPECT_EQ(tev.rec.RecordOrder, (std::vector<std::int32_t>{0, 1, 3, 2}));
}

}  // namespace
}  // namespace tev
