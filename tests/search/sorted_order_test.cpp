// Search and go-to while a sorted order is active: record numbers are
// display positions, mapped to physical records through the order.
#include "screen/main_loop.h"
#include "search_fixture.h"
#include "startup/key_table.h"
#include "toolkit/value_format.h"

namespace tev {
namespace {

class SortedOrderTest : public testing::ProgramTest {
 protected:
  SortedOrderTest() {
    tree.users[2].setUserName("Tabby Cat");
    tree.users[8].setAlias("Tabular");
  }

  // The records in reverse: display position d shows physical record 11 - d.
  Tev& StartReversed(std::int32_t current) {
    Tev& tev = StartUpOnly();
    for (std::int32_t d = 0; d <= tev.rec.LastRecord; ++d) {
      tev.rec.RecordOrder.push_back(tev.rec.LastRecord - d);
    }
    tev.rec.PrimarySortKey = 1;
    tev.rec.CurrentRecord = current;
    ShowCurrentRecord(tev);
    return tev;
  }

  void ExpectShowingPhysical(const Tev& tev, int physical) {
    EXPECT_EQ(tev.rec.record, tree.users[static_cast<std::size_t>(physical)]);
    EXPECT_EQ(h->Text(4, 3, 36),
              FieldToText(tree.users[static_cast<std::size_t>(physical)].userName()));
  }
};

TEST_F(SortedOrderTest, GoToOneShowsTheFirstInSortedOrder) {
  Tev& tev = StartReversed(5);
  h->keys.Type("1\r");
  HandleKey(tev, MainKeys(), "G");
  EXPECT_EQ(tev.rec.CurrentRecord, 0);
  ExpectShowingPhysical(tev, 11);
  EXPECT_EQ(h->Text(2, 63, 5), "    1");
}

TEST_F(SortedOrderTest, SearchWalksInSortedOrder) {
  Tev& tev = StartReversed(0);
  h->keys.Type("ntab\r");
  HandleKey(tev, MainKeys(), "S");
  EXPECT_EQ(tev.rec.CurrentRecord, 3);
  ExpectShowingPhysical(tev, 8);

  h->keys.Type("x");
  HandleKey(tev, MainKeys(), "S");
  EXPECT_EQ(tev.rec.CurrentRecord, 9);
  ExpectShowingPhysical(tev, 2);

  h->keys.Type("x");
  h->keys.Pause(3100);
  HandleKey(tev, MainKeys(), "S");
  EXPECT_EQ(tev.rec.CurrentRecord, 9);
  ExpectShowingPhysical(tev, 2);
}

}  // namespace
}  // namespace tev
