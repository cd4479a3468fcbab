// The search menu through the whole program: its drawing, the choice of an
// item, the search text, and leaving it.
#include "search/search.h"
#include "search/search_fields.h"
#include "search_fixture.h"

namespace tev {
namespace {

using testing::SearchFor;

// Each item starts with two blanks, so these are the columns of the blanks, not of the letters.
// Four-letter items take eight columns and Phone nine, which gives 36 and then 45.
constexpr int kItemColumns[] = {4, 12, 20, 28, 36, 45};

class SearchMenuTest : public testing::ProgramTest {
 protected:
  // Record 2 is the one a search for "tab" is expected to stop at, so tests can tell a search that
  // ran from one that did not.
  SearchMenuTest() { tree.users[2].setUserName("Tabby Cat"); }

  // The column of the item drawn selected (light grey behind it), or 0.
  int SelectedColumn() const {
    for (int column : kItemColumns) {
      // Two columns in is the item's first letter. No item starts at column 0, so 0 can stand for
      // no selection.
      if (h->Background(18, column + 2) == 7) return column;
    }
    return 0;
  }
};

TEST_F(SearchMenuTest, DrawsOverTheDescriptionArea) {
  // The keys end with the menu still open, so the checks below see it as drawn.
  Run([](ScriptedKeyboard& k) { k.Type("s"); });
  const Palette& p = h->tev.palette;  // Color2
  EXPECT_EQ(h->Text(17, 25, 12), "Search Menu:");
  EXPECT_EQ(h->Foreground(17, 25), p[14]);
  EXPECT_EQ(h->Text(18, 4, 54), "  City    Desc    Name    NeXt    Phone    PassWord   ");
  EXPECT_EQ(h->Text(19, 3, 54), std::string(54, ' '));
  EXPECT_EQ(h->Text(20, 3, 54), " Search string:   " + std::string(36, ' '));

  struct Cell {
    int row, column, foreground, background;
  } cells[] = {
      {18, 6, p[11], p.BackScreen},   // hot letter of City
      {18, 7, p[14], p.BackScreen},   // its rest
      {18, 22, p[11], 7},             // Name, selected at first
      {18, 23, p[1], 7},              //
      {18, 31, p[7], p.BackScreen},   // NeXt without a search to continue
      {18, 47, p[14], p.BackScreen},  // "Pass" of PassWord
      {18, 51, p[11], p.BackScreen},  // its hot W
      {20, 21, p[15], p.BackInput},   // the search text
      {20, 56, p[15], p.BackInput},   //
  };
  // The row and column go into the message, because the cells have no names to tell a failing one
  // by.
  for (const Cell& c : cells) {
    EXPECT_EQ(h->Foreground(c.row, c.column), c.foreground) << c.row << "," << c.column;
    EXPECT_EQ(h->Background(c.row, c.column), c.background) << c.row << "," << c.column;
  }
  EXPECT_FALSE(h->tev.CommandsDimmed);
}

TEST_F(SearchMenuTest, LeavesNoLetterOfTheDescriptionBesideIt) {
  // 165 letters fill three rows of 55 columns. The menu's texts are 54 wide, starting at column 4
  // in row 18 and at column 3 in rows 19 and 20, so a letter could survive at column 3 or 57.
  tree.descriptions[0] = std::string(165, 'Q');
  Run([](ScriptedKeyboard& k) { k.Type("s"); });
  for (int row = 18; row <= 20; ++row) {
    EXPECT_EQ(h->Text(row, 3, 55).find('Q'), std::string::npos) << h->Text(row, 3, 55);
  }
}

TEST_F(SearchMenuTest, MonoShowsTheSelectedItemBlackOnGrey) {
  Run([](ScriptedKeyboard& k) { k.Type("s"); }, "/b");
  // Column 23 is the second letter of Name, past the hot letter, which has a colour of its own.
  EXPECT_EQ(h->Foreground(18, 23), 0);
  EXPECT_EQ(h->Background(18, 23), 7);
}

TEST_F(SearchMenuTest, ArrowsAndEndsMoveTheSelection) {
  // The scans are pressed one after another from Name, where the menu opens. With NeXt available,
  // End, Left, Left goes 45, 36, 28; without it, Left from 36 goes straight to 20.
  struct Case {
    std::string name;
    bool next_available;
    std::vector<int> scans;
    int selected;
  } cases[] = {
      {"Name at first", false, {}, 20},
      {"Home", false, {scan::kHome}, 4},
      {"End", false, {scan::kEnd}, 45},
      {"Right skips NeXt", false, {scan::kRight}, 36},
      {"Left from Phone skips NeXt", false, {scan::kRight, scan::kLeft}, 20},
      {"Left round the start", false, {scan::kHome, scan::kLeft}, 45},
      {"Right round the end", false, {scan::kEnd, scan::kRight}, 4},
      {"Up and Down do nothing", false, {scan::kUp, scan::kDown}, 20},
      {"Right to an available NeXt", true, {scan::kRight}, 28},
      {"Left from Phone to NeXt", true, {scan::kEnd, scan::kLeft, scan::kLeft}, 28},
  };
  for (const Case& c : cases) {
    Run([&](ScriptedKeyboard& k) {
      // A search that finds something is what makes NeXt available; it closes the menu, so "s" has
      // to open it again.
      if (c.next_available) SearchFor(k, 'n', "tab");
      k.Type("s");
      for (int scan_code : c.scans) k.Press(ExtendedKey(scan_code));
    });
    EXPECT_EQ(SelectedColumn(), c.selected) << c.name;
  }
}

TEST_F(SearchMenuTest, HotLettersChooseAndEditButXNeedsASearchToContinue) {
  // With no search to continue, x is ignored: Name stays selected, and the text field shows
  // blanks, not the shading of an open editor.
  Run([](ScriptedKeyboard& k) { k.Type("sx"); });
  EXPECT_EQ(SelectedColumn(), 20);
  EXPECT_EQ(h->Text(20, 21, 36), std::string(36, ' '));  // not editing

  Run([](ScriptedKeyboard& k) {
    SearchFor(k, 'n', "tab");
    k.Type("sc");
  });
  EXPECT_EQ(SelectedColumn(), 4);
  // The editor shows the kept text and shades the free positions.
  EXPECT_EQ(h->Text(20, 21, 36), "tab" + std::string(33, '\xB0'));
  EXPECT_EQ(h->Foreground(20, 21), h->tev.palette[15]);
  EXPECT_EQ(h->Background(20, 21), h->tev.palette.BackInput);
}

TEST_F(SearchMenuTest, EscLeavesTheScreenAndTheRecordAsTheyWere) {
  // Taken from a start on the same record, to compare colours as well as text after the menu has
  // closed.
  const std::string before = StartScreen("/g4");
  Run(
      [](ScriptedKeyboard& k) {
        k.Type("s");
        k.Press(ExtendedKey(scan::kRight));
        k.Type("\x1B");
      },
      "/g4");
  EXPECT_EQ(ScreenGrids(), before);
  EXPECT_EQ(h->tev.rec.CurrentRecord, 3);
  EXPECT_EQ(h->tev.SearchField, 0);
}

TEST_F(SearchMenuTest, EscInTheEditorKeepsTheTextAndTheMenu) {
  // The p moves to Phone and opens the editor, but Esc drops "zz" before any search starts. So the
  // text and the field of the first search both stay, and NeXt would continue that one.
  Run([](ScriptedKeyboard& k) {
    SearchFor(k, 'n', "tab");
    k.Type("sp");
    k.Press(ExtendedKey(scan::kCtrlEnd));
    k.Type("zz\x1B");
  });
  EXPECT_EQ(h->tev.SearchText, "tab");
  // Blanks after the text in place of shading show that the editor has closed.
  EXPECT_EQ(h->Text(20, 21, 36), "tab" + std::string(33, ' '));
  EXPECT_EQ(h->Text(17, 25, 12), "Search Menu:");
  EXPECT_EQ(h->tev.SearchField, search_field::kName);
  EXPECT_EQ(h->tev.rec.CurrentRecord, 2);
}

TEST_F(SearchMenuTest, AnEmptyTextSearchesNothingAndTakesNextAway) {
  Run([](ScriptedKeyboard& k) {
    SearchFor(k, 'n', "tab");
    // The editor opens with "tab" kept from the first search; Ctrl+End removes it, so Enter
    // confirms an empty text.
    SearchFor(k, 'n', "");
  });
  EXPECT_EQ(h->tev.SearchField, search_field::kNone);
  EXPECT_EQ(h->tev.SearchText, "");
  EXPECT_EQ(h->Text(17, 25, 12), "Search Menu:");
  EXPECT_EQ(h->Foreground(18, 31), h->tev.palette[7]);  // NeXt unavailable
  EXPECT_NE(h->Text(14, 31, 13), "   Searching:");
  // Still the record found by the first search: the empty one moved nowhere.
  EXPECT_EQ(h->tev.rec.CurrentRecord, 2);
}

TEST_F(SearchMenuTest, AChangedRecordIsWrittenBackBeforeTheSearch) {
  Run([](ScriptedKeyboard&) {});
  const std::string before = testing::FileBytes(UserFile());
  Run(
      [](ScriptedKeyboard& k) {
        k.Type("n");
        k.Press(ExtendedKey(scan::kCtrlEnd));
        k.Type("77\r");
        // The search loads other records over the edited one, so the edit has to be saved before
        // it begins.
        SearchFor(k, 'n', "tab");
      },
      "/g6");
  std::string expected = before;
  // /g6 is physical record 5, which starts at byte 2300. Comparing the whole file also shows that
  // no other record was touched.
  expected[5 * 460 + kDosLayout[UserField::nulls].offset] = 77;
  EXPECT_EQ(testing::FileBytes(UserFile()), expected);
  EXPECT_EQ(h->tev.rec.CurrentRecord, 2);
}

}  // namespace
}  // namespace tev
