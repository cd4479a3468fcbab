/*
 * Checks the scrolling pick list: which items are visible, which one is highlighted, which index
 * is returned and what is left on the screen after closing. PickIndex reads scripted keys until
 * Enter, Esc or a hot key ends it; if the keys run out first, the list stays open and its cells
 * can be read. Item texts carry their own index, so the screen alone tells where the window
 * stands. The visible argument is one less than the number of rows, so 11 means twelve rows, from
 * row 6 to row 17.
 */
#include "toolkit/pick_list.h"

#include <gtest/gtest.h>

#include "support/key_names.h"
#include "support/record_frame_text.h"
#include "support/screen_script.h"

namespace tev::testing {
namespace {

// Items "Item00".. with hot keys "a".."z" (as typed: lower case never
// matches) and values 100 + index.
std::vector<PickItem> Items(int count) {
  // The index is written with two digits so that it stays in columns 32 and 33, where Look reads
  // it. This works up to 99. From index 26 on the hot keys run past "z", which does no harm as
  // long as no test types them.
  std::vector<PickItem> items;
  for (int i = 0; i < count; ++i) {
    items.push_back(
        {"Item" + std::string{static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)},
         std::string(1, static_cast<char>('a' + i)), static_cast<std::uint16_t>(100 + i)});
  }
  return items;
}

// What an open list shows: the first visible item and the highlighted row.
struct OpenList {
  int top;
  int cursor_row;
  int selected;
};

// Rebuilds the state of the list from the screen. Column 27 is the blank between hot key and
// label, so its background shows the highlight without any text in the way.
OpenList Look(const Harness& h, int visible) {
  auto item_at = [&](int row) { return std::stoi(h.Text(row, 32, 2)); };
  // Row 6 holds the first visible item. The -1 values remain if no row is highlighted, which makes
  // the comparison fail.
  OpenList shown{item_at(6), -1, -1};
  for (int row = 6; row <= 6 + visible; ++row) {
    if (h.Background(row, 27) == h.tev.palette.BackInput) {
      // The number is parsed only in a highlighted row. Rows below a short list hold no digits,
      // and std::stoi would throw on them.
      shown.cursor_row = row;
      shown.selected = item_at(row);
    }
  }
  return shown;
}

struct ScrollCase {
  const char* name;
  int count;
  int start;
  int visible;
  Keys keys;
  OpenList shown;
};

// GoogleTest finds this function through the namespace of ScrollCase and prints the name instead
// of the raw bytes of the struct.
void PrintTo(const ScrollCase& c, std::ostream* os) {
  *os << c.name;
}

class PickListScrolling : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(PickListScrolling, MovesSelectionAndWindow) {
  const ScrollCase& c = GetParam();
  Harness h;
  UseScheme(h, kColor1);
  const std::vector<PickItem> items = Items(c.count);
  Script(h, c.keys);
  int selection = c.start;
  // True means the list was still open when the keys ran out, so none of the moves closed it.
  EXPECT_TRUE(RunUntilKeysRunOut([&] { PickIndex(h.tev, items, selection, c.visible); }));
  // PickIndex lowers a larger visible to 11, so the rows are searched with the same limit.
  const OpenList shown = Look(h, std::min(c.visible, 11));
  EXPECT_EQ(shown.top, c.shown.top);
  EXPECT_EQ(shown.cursor_row, c.shown.cursor_row);
  EXPECT_EQ(shown.selected, c.shown.selected);
}

// With 20 items and twelve rows the last page starts at 8, so item 15 stands in row 6 + 15 - 8 =
// 13. With 41 items the last page starts at 29, and steps of 11 lead over 18 to 7, which puts item
// 12 in row 11. PgDn moves by twelve, from 2 to 14; a second one would pass the last page and acts
// like End. PgUp from top 11 is special: it lands on top 1 with item 12 highlighted. The names
// become test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickListScrolling,
    ::testing::Values(ScrollCase{"OpensOnALaterPage", 20, 15, 11, {}, {8, 13, 15}},
                      ScrollCase{"OpensOnTheFirstPage", 20, 11, 11, {}, {0, 17, 11}},
                      ScrollCase{"WindowStepsBackByVisible", 41, 12, 11, {}, {7, 11, 12}},
                      ScrollCase{"VisibleAbove11Lowered", 20, 0, 15, {kEnd}, {8, 17, 19}},
                      ScrollCase{"DownScrollsAtTheLastRow", 20, 11, 11, {kDown}, {1, 17, 12}},
                      ScrollCase{"UpScrollsAtTheFirstRow",
                                 20,
                                 15,
                                 11,
                                 {kUp, kUp, kUp, kUp, kUp, kUp, kUp, kUp},
                                 {7, 6, 7}},
                      ScrollCase{"UpOnFirstWrapsToLastPage", 20, 0, 11, {kUp}, {8, 17, 19}},
                      ScrollCase{"DownOnLastWrapsToFirst", 20, 15, 11, {kEnd, kDown}, {0, 6, 0}},
                      ScrollCase{"HomeAndEnd", 20, 5, 11, {kEnd, kHome}, {0, 6, 0}},
                      ScrollCase{"PgDnByAPage", 30, 2, 11, {kPgDn}, {12, 8, 14}},
                      ScrollCase{
                          "PgDnNearTheEndGoesToEnd", 30, 2, 11, {kPgDn, kPgDn}, {18, 17, 29}},
                      ScrollCase{"PgUpByAPage", 30, 29, 11, {kPgUp}, {6, 17, 17}},
                      ScrollCase{"PgUpNearTheStartGoesHome", 30, 29, 11, {kPgUp, kPgUp}, {0, 6, 0}},
                      ScrollCase{"PgUpFromTopEqualToVisible", 23, 22, 11, {kPgUp}, {1, 17, 12}},
                      ScrollCase{"ShortListWraps", 3, 0, 2, {kUp}, {0, 8, 2}},
                      ScrollCase{"ShortListIgnoresPaging", 3, 1, 2, {kPgDn, kPgUp}, {0, 7, 1}},
                      ScrollCase{"NoMoreRowsThanItems", 3, 0, 11, {kEnd}, {0, 8, 2}}),
    [](const auto& test) { return std::string(test.param.name); });

// Both arrows appear as soon as the items outnumber the rows, even with the first item selected.
// Three items with visible 2 just fit, so the border keeps its plain line.
TEST(PickList, ScrollMarksOnlyWhenTheListScrolls) {
  struct Case {
    int count;
    int visible;
    std::string up, down;
  };
  for (const Case& c : {Case{20, 11, "\x18", "\x19"}, Case{3, 2, "\xB3", "\xB3"}}) {
    Harness h;
    UseScheme(h, kColor1);
    const std::vector<PickItem> items = Items(c.count);
    int selection = 0;
    RunUntilKeysRunOut([&] { PickIndex(h.tev, items, selection, c.visible); });
    EXPECT_EQ(h.Text(6, 37, 1), c.up);
    EXPECT_EQ(h.Text(6 + c.visible, 37, 1), c.down);
    EXPECT_EQ(h.Foreground(6, 37), c.count > 3 ? 11 : h.tev.palette.MenuText);
  }
}

// Three items take rows 6 to 8, so the borders are rows 5 and 9 and the shadow is row 10. The
// shadow lies one column to the right, from 25 to 38, and half blocks form its upper corner and
// lower edge.
TEST(PickList, FrameAndShadow) {
  struct Case {
    Scheme scheme;
    std::string corner;
    int corner_background;
  };
  for (const Case& c : {Case{kMono, " ", 0}, Case{kColor1, "\xDC", 1}, Case{kColor2, "\xDC", 0}}) {
    Harness h;
    UseScheme(h, c.scheme);
    const std::vector<PickItem> items = Items(3);
    int selection = 0;
    RunUntilKeysRunOut([&] { PickIndex(h.tev, items, selection, 2); });
    const std::string line(12, '\xC4');
    EXPECT_EQ(h.Text(5, 24, 15), "\xDA" + line + "\xBF" + c.corner);
    EXPECT_EQ(h.Text(6, 24, 15), "\xB3 a Item00   \xB3\xDB");
    EXPECT_EQ(h.Text(9, 24, 15), "\xC0" + line + "\xD9\xDB");
    EXPECT_EQ(h.Text(10, 24, 16), " " + std::string(14, '\xDF') + " ");
    if (c.scheme != kMono) {
      EXPECT_EQ(h.Background(5, 38), c.corner_background);
    }
    EXPECT_EQ(h.Foreground(10, 25), h.tev.palette[8]);
  }
}

// Three items with visible 11 must put the bottom border in row 9, directly below the last item.
TEST(PickList, NeverMoreRowsThanItems) {
  Harness h;
  UseScheme(h, kColor1);
  const std::vector<PickItem> items = Items(3);
  int selection = 0;
  RunUntilKeysRunOut([&] { PickIndex(h.tev, items, selection, 11); });
  EXPECT_EQ(h.Text(9, 24, 1), "\xC0");
}

// In kColor2 the left part of the shadow row stands on black and the rest on 1. For row 13 the
// value 4 means black in columns 25 to 28 and colour 1 in 29 to 38. In kColor1 the whole row
// stands on 1.
TEST(PickList, Color2ShadowFollowsTheScreenBehind) {
  struct Case {
    int shadow_row;
    int black;
  };
  for (const Case& c : {Case{8, 14}, Case{9, 7}, Case{11, 7}, Case{12, 14}, Case{13, 4},
                        Case{16, 4}, Case{17, 14}, Case{19, 14}}) {
    for (Scheme scheme : {kColor1, kColor2}) {
      Harness h;
      UseScheme(h, scheme);
      // The last item is in row 6 + visible, followed by the border and the shadow, so the shadow
      // row is visible + 8. One item more than visible fills the list exactly.
      const int visible = c.shadow_row - 8;
      const std::vector<PickItem> items = Items(visible + 1);
      int selection = 0;
      RunUntilKeysRunOut([&] { PickIndex(h.tev, items, selection, visible); });
      const int black = scheme == kColor2 ? c.black : 0;
      for (int column = 25; column < 39; ++column) {
        EXPECT_EQ(h.Background(c.shadow_row, column), column < 25 + black ? 0 : 1)
            << "row " << c.shadow_row << " column " << column << " scheme " << scheme;
      }
    }
  }
}

// Five items with visible 4 fit without scrolling, so these tests deal with the choice alone.
class PickListChoice : public ::testing::Test {
 protected:
  PickListChoice() { UseScheme(h, kColor1); }
  // The index chosen, or nothing after Esc.
  std::optional<int> Pick(const Keys& keys, int start = 0) {
    Script(h, keys);
    return PickIndex(h.tev, items, start, 4);
  }
  Harness h;
  std::vector<PickItem> items = Items(5);
};

TEST_F(PickListChoice, EnterChoosesTheSelection) {
  EXPECT_EQ(Pick({kDown, kDown, "\r"}, 1), 3);
}

TEST_F(PickListChoice, EscChoosesNothingWhereverTheSelectionMoved) {
  EXPECT_EQ(Pick({kDown, kDown, "\x1B"}, 1), std::nullopt);
}

// The typed key is raised to upper case before it is compared. The default key "d" of item 3 could
// therefore never match and has to be replaced by "D".
TEST_F(PickListChoice, HotKeyChoosesAtOnceAndLowerCaseMatchesUpper) {
  items[3].key = "D";
  EXPECT_EQ(Pick({"d"}), 3);
}

// End moves the selection to item 4 first, which shows that the search runs from the start of the
// list and not from the selection.
TEST_F(PickListChoice, DuplicateHotKeysChooseTheFirst) {
  items[1].key = "X";
  items[3].key = "X";
  EXPECT_EQ(Pick({kEnd, "X"}), 1);
}

TEST_F(PickListChoice, UnknownKeysAreIgnored) {
  // The "a" is raised to "A" and so misses the key "a" of item 0. Only Down has an effect, giving
  // 1.
  EXPECT_EQ(Pick({"Q", "a", ExtendedKey(scan::kF1), kDown, "\r"}), 1);
}

TEST_F(PickListChoice, OnlyTheItemsHandedOverMatch) {
  items = Items(6);
  items[5].key = "Z";
  Script(h, {"Z", "\r"});
  // The span leaves out item 5, so its key "Z" is ignored and Enter returns the start index.
  EXPECT_EQ(PickIndex(h.tev, std::span(items).first(5), 0, 4), 0);
}

// Nothing for Esc, wherever the selection stood; the index for Enter and a
// hot key.
TEST_F(PickListChoice, PickIndexTellsEscFromAChoice) {
  struct Case {
    Keys keys;
    std::optional<int> chosen;
  } cases[] = {
      {{"\x1B"}, std::nullopt}, {{kDown, "\x1B"}, std::nullopt}, {{kDown, "\r"}, 3}, {{"E"}, 4}};
  items[4].key = "E";
  // The cases share one harness, so each call has to use up its keys; a leftover key would go to
  // the next case.
  for (const Case& c : cases) {
    Script(h, c.keys);
    EXPECT_EQ(PickIndex(h.tev, items, 2, 4), c.chosen) << c.keys.size();
  }
}

TEST(PickList, ClosingLeavesTheRecordScreen) {
  for (Scheme scheme : {kMono, kColor1, kColor2}) {
    OnRecordScreen s(scheme);
    const std::vector<PickItem> items = Items(20);
    // End selects 19 and Up 18. The list has scrolled by then, and the record screen must come
    // back all the same.
    Script(s.h, {kEnd, kUp, "\r"});
    EXPECT_EQ(PickIndex(s.h.tev, items, 3, 11), 18);
    s.ExpectRecordScreenBack();
  }
}

// The harness starts with an empty screen, so frame lines found here were drawn by the closing
// itself. This list ends with its shadow in row 12, yet row 17 is drawn as well, so the redraw
// does not depend on the height of the list.
TEST_F(PickListChoice, ClosingRedrawsTheFrameLinesTheListCovered) {
  Pick({"\r"});
  EXPECT_EQ(h.Text(12, 23, 16), RecordFrameText(12, 23, 16));
  EXPECT_EQ(h.Text(17, 23, 16), RecordFrameText(17, 23, 16));
  EXPECT_EQ(h.Foreground(12, 23), h.tev.palette.LabelText);
  EXPECT_EQ(h.Background(17, 38), h.tev.palette.BackScreen);
}

}  // namespace
}  // namespace tev::testing
