/*
 * Drives the sort dialog by key scripts through the whole program and checks the screen, the sort
 * fields and the record shown afterwards. Space in the dialog sets only the secondary field; Enter
 * or a hot key picks the primary field and sorts at once. Fields are numbered 0 to 14 from the top
 * row, and 0 means no sort. The expected orders rest on the six names given to the users, with the
 * first record staying in front. The limit on key text is tested by calling the dialog directly
 * with a small one.
 */
#include "maintenance/sort_dialog.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/text.h"
#include "screen/main_loop.h"
#include "sort_fixture.h"
#include "startup/key_table.h"
#include "support/golden_screen.h"
#include "support/key_names.h"
#include "support/screen_script.h"

namespace tev {
namespace {

using namespace testing::key_names;
using Names = std::vector<std::string>;
using testing::Keys;

// Mixed case, two shared last names and one name without a blank. Zed Sysop would sort last by
// first name as well as by last name, so seeing him in front proves that record 0 is left out of
// the sorting.
const Names kNames = {"Zed Sysop", "mary evans",   "John SMITH",
                      "Ann Smith", "George EVANS", "Prince"};

class SortDialogTest : public testing::SortTest {
 protected:
  SortDialogTest() { NameUsers(kNames); }

  // The whole program with the keys, until they run out.
  Tev& Press(const Keys& keys, const std::string& tail = "") {
    Run([&](ScriptedKeyboard& keyboard) { testing::Script(keyboard, keys); }, tail);
    return h->tev;
  }

  // The row of the markers, or 0 when none shows.
  int MarkedRow() const {
    // The 15 fields take rows 7 to 21, so a marked row is 7 plus the field number. Both markers
    // must be there for a row to count.
    for (int row = 7; row <= 21; ++row) {
      if (h->Text(row, 65, 1) == ">" && h->Text(row, 75, 1) == "<") return row;
    }
    return 0;
  }

  // The record screen of the current record as it is drawn afresh.
  void ExpectRecordScreen() {
    // The texts are copied first because the redraw goes to the same screen. Any remains of the
    // dialog then show as a difference. The screen holds the fresh drawing afterwards, so checks
    // of what the program itself drew belong before this call.
    const std::string text = testing::TextGrid(h->screen());
    const std::string attributes = testing::AttributeGrid(h->screen());
    DrawWholeRecordScreen(h->tev);
    EXPECT_EQ(text, testing::TextGrid(h->screen()));
    EXPECT_EQ(attributes, testing::AttributeGrid(h->screen()));
  }

  std::string ShownName() const { return TrimRight(h->Text(4, 3, 36)); }
};

TEST_F(SortDialogTest, ListsTheFieldsWithTheirHotKeysAndTheSecondaryMarkers) {
  Press({kCtrlS});
  const Palette& p = h->tev.palette;
  // With the two corners, 13 line characters make the box 15 wide, from column 63 to column 77.
  const std::string rule(13, '\xC4');
  EXPECT_EQ(h->Text(6, 63, 15), "\xDA" + rule + "\xBF");
  EXPECT_EQ(h->Text(22, 63, 15), "\xC0" + rule + "\xD9");
  const char* rows[] = {"No Sort  ", "1st  Name", "Last Name", "AccessLvl", "City     ",
                        "Phone Num", "DaTa  Num", "File Area", "Msg. Area", "DOB      ",
                        "AlIas    ", "LaSt Call", "# Calls  ", "DnLoad Kb", "UpLoad Kb"};
  for (int field = 0; field < 15; ++field) {
    const std::string marker = field == 0 ? ">" : " ", end = field == 0 ? "<" : " ";
    // In each row the markers stand at columns 65 and 75, with the nine characters of the label
    // between them.
    EXPECT_EQ(h->Text(7 + field, 63, 15), "\xB3 " + marker + rows[field] + end + " \xB3") << field;
  }
  EXPECT_EQ(h->Text(22, 3, 55), "The >< characters indicates the secondary field to sort");
  EXPECT_EQ(h->Text(23, 3, 55), "on.  To toggle, highlight your choice and press space. ");
  EXPECT_EQ(h->Foreground(22, 3), 0);
  EXPECT_EQ(h->Background(23, 57), p.BackMenu);
  // The cursor row, a hot key at the start and one in the third place.
  for (int column = 64; column <= 76; ++column) {
    EXPECT_EQ(h->Foreground(7, column), p[15]) << column;
    EXPECT_EQ(h->Background(7, column), p.BackInput) << column;
  }
  EXPECT_EQ(h->Foreground(8, 66), p[11]);
  EXPECT_EQ(h->Foreground(8, 67), p.MenuText);
  EXPECT_EQ(h->Foreground(13, 66), p.MenuText);
  // Row 13 is field 6, "DaTa  Num". The label starts at column 66, so its hot key T stands at 68
  // while the D keeps the plain text color.
  EXPECT_EQ(h->Foreground(13, 68), p[11]);
  EXPECT_EQ(h->Background(13, 68), p.BackMenu);
  // The shadow.
  EXPECT_EQ(h->Text(6, 78, 1), "\xDC");
  // The shadow starts with a lower half block beside the top line, goes on in full blocks and ends
  // in upper half blocks under the box, shifted one column to the right.
  EXPECT_EQ(h->Text(15, 78, 1), "\xDB");
  EXPECT_EQ(h->Text(23, 64, 15), std::string(15, '\xDF'));
  EXPECT_EQ(h->Foreground(23, 78), p[8]);

  Press({kCtrlS, kDown}, "/b");
  EXPECT_EQ(h->Foreground(8, 66), 0) << "Mono: the cursor row is black";
  EXPECT_EQ(h->Background(8, 66), h->tev.palette.BackInput);
  EXPECT_EQ(h->Text(6, 78, 1), " ") << "no shadow beside the top line in Mono";
}

TEST_F(SortDialogTest, SpaceMovesTheMarkersOrTakesThemBackToNoSort) {
  struct Case {
    const char* name;
    Keys keys;
    int secondary;
  } cases[] = {
      {"onto Last Name", {kDown, kDown, " "}, 2},
      {"off again on the marked row", {kDown, kDown, " ", " "}, 0},
      {"from one row to another", {kDown, kDown, " ", kDown, " "}, 3},
      {"Up wraps to UpLoad Kb", {kUp, " "}, 14},
      {"Down wraps to No Sort", {kUp, " ", kDown, " "}, 0},
  };
  for (const Case& c : cases) {
    Keys keys = {kCtrlS};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    Tev& tev = Press(keys);
    // The script ends with the dialog still open, so the markers can be read from the screen. The
    // primary field stays 0 because Space does not sort.
    EXPECT_EQ(tev.rec.SecondarySortKey, c.secondary) << c.name;
    EXPECT_EQ(MarkedRow(), 7 + c.secondary) << c.name;
    EXPECT_EQ(tev.rec.PrimarySortKey, 0) << c.name;
  }
}

// Without a secondary field equal keys do not keep their file order: George EVANS (record 4) comes
// before mary evans (record 1), but John SMITH (2) before Ann Smith (3). A different way of
// partitioning could change the first list and still sort correctly. With the first name as
// secondary field the order is fixed, and Ann comes before John.
TEST_F(SortDialogTest, EnterOrAHotKeySortsAndShowsTheFirstRecordInTheNewOrder) {
  struct Case {
    const char* name;
    Keys keys;
    int primary, secondary;
    Names shown;
  } cases[] = {
      // Equal keys as the quicksort leaves them (worked through by hand).
      {"Enter on Last Name",
       {kDown, kDown, kEnter},
       2,
       0,
       {"Zed Sysop", "George EVANS", "mary evans", "Prince", "John SMITH", "Ann Smith"}},
      {"a lower-case hot key, the first name marked",
       {kDown, " ", "l"},
       2,
       1,
       {"Zed Sysop", "George EVANS", "mary evans", "Prince", "Ann Smith", "John SMITH"}},
      {"the hot key of the third letter", {"i"}, 10, 0, {}},
  };
  for (const Case& c : cases) {
    Keys keys = {kDown, kCtrlS};  // from the second record
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    Tev& tev = Press(keys);
    EXPECT_EQ(tev.rec.PrimarySortKey, c.primary) << c.name;
    EXPECT_EQ(tev.rec.SecondarySortKey, c.secondary) << c.name;
    // The alias case lists no names, as the test does not set the aliases; only the fields and the
    // first record are checked.
    if (!c.shown.empty()) {
      EXPECT_EQ(NamesShown(), c.shown) << c.name;
    }
    EXPECT_EQ(tev.rec.CurrentRecord, 0) << c.name;
    EXPECT_EQ(ShownName(), "Zed Sysop") << c.name;
    ExpectRecordScreen();
  }
}

TEST_F(SortDialogTest, BrowsingWalksTheSortedOrder) {
  // The order is Zed, George, mary, Prince, John, Ann, so End reaches Ann Smith, who is record 3
  // in the file.
  Press({kCtrlS, "l", kEnd});
  EXPECT_EQ(ShownName(), "Ann Smith");
  Press({kCtrlS, "l", kDown, kDown});
  EXPECT_EQ(ShownName(), "mary evans");
  // The number shown is the place in the sorted order: mary evans is third there but second in the
  // file.
  EXPECT_EQ(h->Text(2, 63, 5), "    3");
}

// The position is kept, not the user. Position 3 of the sorted order is Prince; once the sort
// ends, the same number means record 3 of the file, Ann Smith. Enter alone picks No Sort, so the
// cursor starts on that row although the last sort was by last name.
TEST_F(SortDialogTest, EscKeepsTheSortedOrderAndNoSortEndsIt) {
  struct Case {
    const char* name;
    Keys keys;
    int primary;
    std::string shown;  // record 3 of the order kept, or of the file
  } cases[] = {
      {"Esc", {kEsc}, 2, "Prince"},
      {"Enter on No Sort", {kEnter}, 0, "Ann Smith"},
      {"its hot key", {"n"}, 0, "Ann Smith"},
  };
  for (const Case& c : cases) {
    Keys keys = {kCtrlS, "l", kDown, kDown, kDown, kCtrlS};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    Tev& tev = Press(keys);
    EXPECT_EQ(tev.rec.PrimarySortKey, c.primary) << c.name;
    EXPECT_EQ(tev.rec.CurrentRecord, 3) << c.name;
    EXPECT_EQ(ShownName(), c.shown) << c.name;
    ExpectRecordScreen();
  }
}

TEST_F(SortDialogTest, AChangedRecordIsWrittenBackBeforeTheSort) {
  // Record 1 marked deleted, then sorted away from the screen.
  Tev& tev = Press({kDown, "d", kCtrlS, "l"});
  EXPECT_FALSE(tev.rec.ModifiedFlag);
  // Record 1 starts at byte 460, and its state lies 164 bytes further. Without the write before
  // the sort the deletion would be missing here.
  EXPECT_EQ(testing::WordAt(testing::FileBytes(UserFile()), 460 + 164), kStateDeleted);
}

TEST_F(SortDialogTest, TooMuchKeyTextIsRefusedWithAMessage) {
  Tev& tev = StartUpOnly();
  testing::Script(*h, {"l"});
  // The last names of records 1 to 5 hold 5 + 5 + 5 + 5 + 6 = 26 characters, above the limit of
  // 10. No key follows "l", so the message is still on the screen when the keys run out.
  EXPECT_TRUE(testing::RunUntilKeysRunOut([&] { SortDialogWithin(tev, 10); }));
  EXPECT_EQ(h->Text(19, 5, 50), "TEV(p) cannot sort your user base!  Aborting sort.");

  testing::Script(*h, {"l", " "});  // the key ends the message
  SortDialogWithin(tev, 10);
  // A refused sort leaves the file order: no primary field, no order list and the first record
  // current.
  EXPECT_EQ(tev.rec.PrimarySortKey, 0);
  EXPECT_TRUE(tev.rec.RecordOrder.empty());
  EXPECT_EQ(tev.rec.CurrentRecord, 0);
}

TEST_F(SortDialogTest, TheGlobalMenuSortsAndThenOffersTheSave) {
  // Esc opens the menus, "g" and "s" lead to the sort item, and "l" sorts by last name in the
  // dialog.
  Tev& tev = Press({kEsc, "g", "s", "l"});
  EXPECT_EQ(tev.rec.PrimarySortKey, 2);
  // The menu is open again on its sort item, "SaVe As Sorted" no longer grey.
  EXPECT_EQ(h->Text(8, 50, 16), " Sort User File ");
  EXPECT_EQ(h->Background(8, 50), tev.palette.BackInput);
  // The V of "SaVe" at column 53 has the hot key color, which marks the item as available.
  EXPECT_EQ(h->Foreground(7, 53), tev.palette[11]);
}

}  // namespace
}  // namespace tev
