/*
 * Checks how one row of a pick list is drawn: hot key, label, colours and the optional purge rule
 * columns. The tests call DrawPickItem directly at a fixed place and compare screen cells, so no
 * keys are involved. Colours come from the palette that UseScheme computes, and the purge rule
 * comes from the configuration record, which a test has to fill before drawing.
 */
#include <gtest/gtest.h>

#include "support/bytes.h"
#include "support/screen_script.h"
#include "toolkit/pick_list.h"

namespace tev::testing {
namespace {

constexpr int kRow = 7, kColumn = 42;

// The cast keeps the bit pattern of a negative number, so -1234 can be read back as a signed long.
void StoreLong(Config& config, std::size_t offset, std::int32_t value) {
  PutLong(config.record, offset, static_cast<std::uint32_t>(value));
}

// A row is 12 cells: a blank, the key, then the rest. When the label begins with the key, the key
// serves as its first letter; otherwise key, blank and label follow each other, as in " 0 TTY".
// The comparison is case-sensitive, so "expert" with key "E" shows both.
TEST(DrawPickItem, LabelStartingWithTheHotKeyIsPrintedOnce) {
  struct Case {
    std::string label, key, shown;
  };
  for (const Case& c :
       {Case{"Expert", "E", " Expert     "}, Case{"TTY", "0", " 0 TTY      "},
        Case{"Disgrace ", "D", " Disgrace   "}, Case{"expert", "E", " E expert   "}}) {
    Harness h;
    UseScheme(h, kColor1);
    DrawPickItem(h.tev, {c.label, c.key, 0}, 3, kRow, kColumn, 9, 7);
    EXPECT_EQ(h.Text(kRow, kColumn, 13), c.shown + " ") << c.label;
  }
}

// The key stands out only in plain rows, for example 11 against 1 in colour. In a selected row the
// key and the rest share one foreground.
TEST(DrawPickItem, ColoursOfPlainAndSelectedRows) {
  struct Case {
    const char* name;
    Scheme scheme;
    bool selected;
    int key_foreground, rest_foreground, background;
  };
  for (const Case& c :
       {Case{"colour plain", kColor1, false, 11, 1, 7},
        Case{"colour selected", kColor2, true, 15, 15, 4},
        Case{"mono plain", kMono, false, 15, 7, 0}, Case{"mono selected", kMono, true, 0, 0, 7}}) {
    Harness h;
    UseScheme(h, c.scheme);
    const Palette& p = h.tev.palette;
    const PickItem normal{"Normal", "N", 0};
    // The row function is not told that a row is selected; the caller expresses it through the two
    // colours it passes.
    if (c.selected) {
      DrawPickItem(h.tev, normal, 0, kRow, kColumn, p[15], p.BackInput);
    } else {
      DrawPickItem(h.tev, normal, 0, kRow, kColumn, p[9], p.BackMenu);
    }
    EXPECT_EQ(h.Foreground(kRow, kColumn + 1), c.key_foreground) << c.name;
    EXPECT_EQ(h.Foreground(kRow, kColumn + 2), c.rest_foreground) << c.name;
    EXPECT_EQ(h.Foreground(kRow, kColumn + 11), c.rest_foreground) << c.name;
    for (int column = kColumn; column < kColumn + 12; ++column) {
      EXPECT_EQ(h.Background(kRow, column), c.background) << c.name;
    }
  }
}

// Only a switch value of 1 shows YES; 2 shows NO just as 0 does. Days and calls have five columns
// each, so 99999 and -1234 fit while 123456 turns into five stars.
TEST(DrawPickItem, RuleColumnsShowThePurgeRuleOfTheClass) {
  struct Case {
    std::uint8_t purge;
    std::int32_t days, calls;
    std::string shown;
  };
  for (const Case& c :
       {Case{1, 30, 5, " YES     30      5"}, Case{0, 0, 0, " NO       0      0"},
        Case{2, 99999, -1234, " NO   99999  -1234"}, Case{1, 123456, 7, " YES  *****      7"}}) {
    Harness h;
    UseScheme(h, kColor1);
    const std::size_t i = 2;
    h.tev.config.record[config_offset::kPurgeSwitch + i] = c.purge;
    // Switches are single bytes but days and calls are longs, so class 2 lies 2 bytes into the
    // first table and 8 bytes into the others. The index passed to DrawPickItem has to pick the
    // same class.
    StoreLong(h.tev.config, config_offset::kPurgeDays + 4 * i, c.days);
    StoreLong(h.tev.config, config_offset::kPurgeCalls + 4 * i, c.calls);
    DrawPickItem(h.tev, {"Normal", "N", 0}, 2, kRow, kColumn, 9, 7,
                 PickColumns::kLabelAndPurgeRule);
    EXPECT_EQ(h.Text(kRow, kColumn + 12, 18), c.shown);
  }
}

TEST(DrawPickItem, RuleColumnsColours) {
  for (Scheme scheme : {kMono, kColor1, kColor2}) {
    Harness h;
    UseScheme(h, scheme);
    const Palette& p = h.tev.palette;
    DrawPickItem(h.tev, {}, 0, kRow, kColumn, p[9], p.BackMenu, PickColumns::kLabelAndPurgeRule);
    const int rule_background = scheme == kColor2 ? 0 : p.BackMenu;
    // These are the first cells of the three values: YES or NO from 55, days from 60, calls from
    // 67. Columns 54, 58 and 65, checked below, lie between them and keep the menu background even
    // in kColor2, where the values stand on black.
    for (int column : {55, 60, 67}) {
      EXPECT_EQ(h.Foreground(kRow, column), p.LabelText) << scheme;
      EXPECT_EQ(h.Background(kRow, column), rule_background) << scheme;
    }
    for (int column : {54, 58, 65}) EXPECT_EQ(h.Background(kRow, column), p.BackMenu) << scheme;
    // The call has to leave the menu colours current, whatever it used for the rule columns.
    EXPECT_EQ(h.screen().Foreground(), p.MenuText);
    EXPECT_EQ(h.screen().Background(), p.BackMenu);
  }
}

// Without the last argument the rule columns are off and the cells after the label stay untouched.
TEST(DrawPickItem, NoRuleColumnsWhenOff) {
  Harness h;
  UseScheme(h, kColor1);
  DrawPickItem(h.tev, {}, 0, kRow, kColumn, 9, 7);
  EXPECT_EQ(h.Text(kRow, kColumn + 12, 5), "     ");
}

}  // namespace
}  // namespace tev::testing
