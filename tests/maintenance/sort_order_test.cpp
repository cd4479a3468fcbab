/*
 * Runs the sort itself, without the dialog, on a started program and checks the resulting order of
 * records. A test puts the fields into the program state and the directions into the
 * configuration, then calls SortUserFile, which fills RecordOrder with file positions. The names
 * read through that list are compared with the expected ones. Record 0 stays in front whatever the
 * fields and directions are. Further tests cover signed counts, the limit on key text and a user
 * file in the Linux layout.
 */
#include "maintenance/sort_order.h"

#include <gtest/gtest.h>

#include <limits>

#include "maintenance/sort_keys.h"
#include "sort_fixture.h"
#include "support/real_bbs.h"

namespace tev {
namespace {

using Names = std::vector<std::string>;

class SortOrderTest : public testing::SortTest {
 protected:
  // The names have to be in the tree before the program starts, as the program reads the files
  // written from it.
  Tev& Start(const Names& names) {
    NameUsers(names);
    return StartUpOnly();
  }
  void SetDirections(Tev& tev, bool primary_descending, bool secondary_descending) {
    // Changes the loaded configuration, so it has to come after the start and before the sort.
    // Only the value 1 means descending.
    tev.config.record[config_offset::kPrimaryDirection] = primary_descending ? 1 : 0;
    // Any value but 1 is ascending.
    tev.config.record[config_offset::kSecondaryDirection] = secondary_descending ? 1 : 2;
  }
};

// The directions apply to each field separately. With both descending the Smiths lead and John
// comes before Ann, yet Zed Sysop stays first. In the last case the first names all differ, so the
// secondary field has nothing to decide and its ascending direction has no effect.
TEST_F(SortOrderTest, SortsByOneOrTwoFieldsIgnoringCaseAndKeepsTheFirstRecordFirst) {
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

// The counts are signed: a negative one orders below 0, as a number does.
TEST_F(SortOrderTest, KilobyteCountsOrderAsSignedNumbers) {
  // The first 0 belongs to record 0, which stays in front; the second one is sorted, so "Kb 0"
  // appears twice in both expected lists.
  const std::vector<std::int32_t> counts = {0,          5,
                                            -5,         0,
                                            -10,        std::numeric_limits<std::int32_t>::max(),
                                            12'345'678, std::numeric_limits<std::int32_t>::min()};
  Names names;
  for (const std::int32_t count : counts) names.push_back("Kb " + std::to_string(count));
  NameUsers(names);
  for (std::size_t n = 0; n < counts.size(); ++n) {
    // Set after NameUsers, which builds the users anew and would discard the counts.
    tree.users[n].setKbUploaded(counts[n]);
    tree.users[n].setKbDownloaded(counts[n]);
  }
  const Names ascending = {"Kb 0", "Kb -2147483648", "Kb -10",      "Kb -5",
                           "Kb 0", "Kb 5",           "Kb 12345678", "Kb 2147483647"};
  const Names descending = {"Kb 0", "Kb 2147483647", "Kb 12345678", "Kb 5",
                            "Kb 0", "Kb -5",         "Kb -10",      "Kb -2147483648"};
  for (const SortField field : {SortField::kUploaded, SortField::kDownloaded}) {
    // Every round starts the program again, so no order or direction is left over from the round
    // before.
    for (const bool descending_order : {false, true}) {
      Tev& tev = StartUpOnly();
      tev.rec.PrimarySortKey = static_cast<int>(field);
      SetDirections(tev, descending_order, false);
      ASSERT_EQ(SortUserFile(tev), SortOutcome::kSorted);
      EXPECT_EQ(NamesShown(), descending_order ? descending : ascending)
          << static_cast<int>(field) << (descending_order ? " descending" : " ascending");
    }
  }
}

// Record 0 is not sorted and its key does not count: 4 + 4 + 5 = 13 characters just fit into a
// limit of 13, and 12 is one too few.
TEST_F(SortOrderTest, TooMuchPrimaryKeyTextLeavesNoSortedOrder) {
  // The primary keys of records 1-3 hold 4 + 4 + 5 characters.
  Tev& tev = Start({"Ada Sysop", "Mary Ann", "John Ann", "Peter Ann"});
  tev.rec.PrimarySortKey = static_cast<int>(SortField::kFirstName);
  EXPECT_EQ(SortUserFile(tev, 13), SortOutcome::kSorted);
  EXPECT_EQ(NamesShown(), (Names{"Ada Sysop", "John Ann", "Mary Ann", "Peter Ann"}));

  EXPECT_EQ(SortUserFile(tev, 12), SortOutcome::kTooMuchKeyText);
  EXPECT_EQ(tev.rec.PrimarySortKey, 0);
  // The first sort had left an order. The refused one clears it instead of keeping it beside a
  // primary field of 0.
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
  // Stops here if the layout was not recognized, since the order below would then prove nothing
  // about the Linux field table.
  ASSERT_EQ(tev.rec.Layout, &kLinuxLayout);
  tev.rec.PrimarySortKey = static_cast<int>(SortField::kLastName);
  ASSERT_EQ(SortUserFile(tev), SortOutcome::kSorted);
  // Ada Sysop, Mary Ann Evans, John Smith, Prince.
  EXPECT_EQ(tev.rec.RecordOrder, (std::vector<std::int32_t>{0, 1, 3, 2}));
}

}  // namespace
}  // namespace tev
