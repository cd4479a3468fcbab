/*
 * Drives the purge-rule table through scripted keys and checks three results: the text on the
 * screen, the rule held in the configuration, and whether leaving asks to save. The fixture puts
 * two rules in the configuration, and its press helpers open the table before sending a test's own
 * keys. Tests then read the program's state and screen where the keys ran out, so a test that
 * needs the table closed ends its keys with Esc.
 */
#include "maintenance/purge_settings.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "state/purge_rule.h"
#include "support/key_names.h"
#include "support/program_test.h"
#include "support/screen_script.h"

namespace tev {
namespace {

using namespace testing::key_names;
using testing::Keys;

class PurgeSettingsTest : public testing::ProgramTest {
 protected:
  PurgeSettingsTest() {
    tree.classes = {{20, 'L', "Limited", 1}, {30, 'N', "Normal", 2}, {100, 'S', "Sysop", 10}};
    Config config;
    SetPurgeRule(config, 0, {true, 180, 5});
    SetPurgeRule(config, 1, {false, 30, 0});
    tree.config = config.record;
  }

  // Opens the table from the Global menu and presses the keys.
  Tev& Press(const Keys& keys) {
    Keys all = {kEsc, "g", "p"};
    all.insert(all.end(), keys.begin(), keys.end());
    Run([&](ScriptedKeyboard& keyboard) { testing::Script(keyboard, all); });
    return h->tev;
  }
  // The same, as a person types: the program finds no key waiting between
  // two of them.
  Tev& PressSlowly(const Keys& keys) {
    Keys all = {kEsc, "g", "p"};
    all.insert(all.end(), keys.begin(), keys.end());
    Run([&](ScriptedKeyboard& keyboard) {
      for (const std::string& key : all) {
        testing::Script(keyboard, {key});
        keyboard.Pause(300);
      }
    });
    return h->tev;
  }
  // Reads the configuration in memory, so a toggle shows here before anything is saved.
  PurgeRule RuleOf(int index) const { return PurgeRuleOf(h->tev.config, index); }
  // The scripts stop at the Esc, so a save prompt is still unanswered on the screen when this
  // looks.
  bool Asked() const { return h->Dump().find("Save Configuration?") != std::string::npos; }
};

TEST_F(PurgeSettingsTest, ThreeClassesFillThreeRowsUnderTheHeaderWithoutArrows) {
  Press({});
  EXPECT_EQ(h->Text(5, 42, 31), " Access      Prg  #Days  <Call ");
  EXPECT_EQ(h->Text(7, 42, 32), " Limited     YES    180      5  ");
  EXPECT_EQ(h->Text(8, 42, 32), " Normal      NO      30      0  ");
  EXPECT_EQ(h->Text(9, 42, 32), " Sysop       NO       0      0  ");
  EXPECT_EQ(h->Text(10, 40, 35), "\xC0" + std::string(33, '\xC4') + "\xD9");
  EXPECT_EQ(h->Text(7, 74, 1), "\xB3") << "no arrows";
  // Column 55 is the Y of YES: the row text starts at column 42 and its first 13 characters are
  // the name column.
  EXPECT_EQ(h->Background(7, 55), h->tev.palette.BackInput) << "the cursor on Prg of slot 0";
}

TEST_F(PurgeSettingsTest, ToggleTwiceChangesNothingOnceAsksToSave) {
  // The flag must follow the resulting value, not the number of key presses: YES to NO to YES is
  // no change.
  Press({" ", " ", kEsc});
  EXPECT_EQ(RuleOf(0), (PurgeRule{true, 180, 5}));
  EXPECT_FALSE(h->tev.config.ConfigChanged);
  EXPECT_FALSE(Asked());
  Press({" ", kDown, kEsc});
  EXPECT_EQ(RuleOf(0), (PurgeRule{false, 180, 5}));
  EXPECT_TRUE(h->tev.config.ConfigChanged);
  EXPECT_TRUE(Asked());
}

TEST_F(PurgeSettingsTest, ToggleTwiceAsAPersonTypesChangesNothing) {
  PressSlowly({" ", " ", kEsc});
  EXPECT_EQ(RuleOf(0), (PurgeRule{true, 180, 5}));
  EXPECT_FALSE(h->tev.config.ConfigChanged);
  EXPECT_FALSE(Asked());
  // Ctrl-End clears the old 180 first, so typing 7 gives 7 days; Left then returns to Prg for the
  // toggle.
  PressSlowly({kRight, kEnter, kCtrlEnd, "7", kEnter, kLeft, " ", kEsc});
  EXPECT_EQ(RuleOf(0), (PurgeRule{false, 7, 5}));
  EXPECT_TRUE(Asked());
}

TEST_F(PurgeSettingsTest, EnterEditsTheLimitsAndZeroDaysTurnsTheTestOff) {
  // The last Space falls on the #Days cell, where it must not toggle Prg.
  Tev& tev = Press(
      {kRight, kEnter, kCtrlEnd, "0", kEnter, kRight, kEnter, kCtrlEnd, "12", kEnter, kLeft, " "});
  EXPECT_EQ(RuleOf(0), (PurgeRule{true, 0, 12}));
  EXPECT_EQ(h->Text(7, 55, 17), "YES      0     12");
  EXPECT_FALSE(tev.config.ConfigChanged) << "set when the cell editor ends";
  Press({kRight, kEnter, kCtrlEnd, "0", kEnter, kEsc});
  EXPECT_EQ(RuleOf(0).days, 0);
  EXPECT_TRUE(h->tev.config.ConfigChanged);
}

TEST_F(PurgeSettingsTest, HotKeysPickTheSlotAndOtherKeysDoNothing) {
  Press({"s", "x"});
  EXPECT_EQ(h->Background(9, 55), h->tev.palette.BackInput);
  EXPECT_EQ(h->Background(7, 55), h->Background(8, 55));
  Press({"s", " ", kEsc});
  EXPECT_EQ(RuleOf(2), (PurgeRule{true, 0, 0}));
}

TEST_F(PurgeSettingsTest, FifteenClassesShowTwelveRowsWithArrowsAndScrollByOne) {
  tree.classes.clear();
  for (int i = 0; i < 15; ++i) {
    tree.classes.push_back({static_cast<std::uint16_t>(10 * i), static_cast<char>('A' + i),
                            "Class" + std::string(1, static_cast<char>('a' + i)), 0});
  }
  Press({});
  EXPECT_EQ(h->Text(7, 74, 1), "\x18");
  EXPECT_EQ(h->Text(18, 74, 1), "\x19");
  EXPECT_EQ(h->Text(19, 40, 1), "\xC0");
  // Slots 1 to 12 (B to M) fill rows 7 to 18 once the cursor reaches slot 12.
  Keys downs(12, kDown);
  Press(downs);
  EXPECT_EQ(h->Text(7, 42, 3), " B ") << "the window moved one slot";
  EXPECT_EQ(h->Text(18, 42, 3), " M ");
  EXPECT_EQ(h->Background(18, 55), h->tev.palette.BackInput) << "slot 12 on the last row";
}

}  // namespace
}  // namespace tev
