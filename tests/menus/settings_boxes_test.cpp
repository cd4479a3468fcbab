// The settings of the Configuration menu, from the keys to the bytes of the
// saved configuration file and to the screen.
#include "menus/settings_boxes.h"

#include <gtest/gtest.h>

#include <map>

#include "menus/menu_fixture.h"
#include "support/record_frame_text.h"

namespace tev::testing {
namespace {

namespace off = config_offset;

// Builds the stored form of a text: its characters, then zeros up to the width. Field("Download",
// 20) gives 8 letters and 12 zeros, and an empty text gives zeros throughout. The text must not be
// longer than the width, because std::copy does not check the room.
std::vector<std::uint8_t> Field(const std::string& text, std::size_t width) {
  std::vector<std::uint8_t> bytes(width, 0);
  std::copy(text.begin(), text.end(), bytes.begin());
  return bytes;
}

// The cases list only what is typed inside the Configuration menu, starting from its first item.
class SettingsTest : public MenuTest {
 protected:
  // Opens the bar and the Configuration menu before the keys.
  int RunInMenu(Keys keys) {
    // The keys are taken by value, so putting Esc and "c" in front leaves the caller's table as it
    // was.
    keys.insert(keys.begin(), {kEsc, "c"});
    return Run(keys);
  }
};

// Labels are stored in 20 bytes each, digits first and then letters: key K is number 19 and begins
// at 20 * 18, key X is number 32 and begins at 20 * 31. In the editor, two Downs from key 1 reach
// key 3, and Right goes from there to K, the third key of the right half.
TEST_F(SettingsTest, EachSettingReachesItsBytesWhenSaved) {
  struct Case {
    const char* name;
    Keys keys;
    // An empty map means that the file must come out unchanged, as when the sound is turned off
    // and on again.
    std::map<std::size_t, std::vector<std::uint8_t>> changes;  // offset -> bytes
  } cases[] = {
      {"Mono by its digit", {"c", "0"}, {{off::kColourScheme, {0}}}},
      {"Color1 by arrow and Enter", {"c", kUp, kEnter}, {{off::kColourScheme, {1}}}},
      {"YY/MM/DD by its letter", {"d", "y"}, {{off::kDateFormat, {2}}}},
      {"MM/DD/YY by arrow and Enter", {"d", kDown, kEnter}, {{off::kDateFormat, {1}}}},
      {"sound off", {"o"}, {{off::kAlert, {' '}}}},
      {"sound off and on again", {"o", "o"}, {}},
      {"show password", {"s"}, {{off::kShowPassword, {1}}}},
      {"primary direction", {"1"}, {{off::kPrimaryDirection, {1}}}},
      {"secondary direction", {"2"}, {{off::kSecondaryDirection, {0}}}},
      {"label of key 1",
       {"k", kEnter, kCtrlEnd, "Download", kEnter, kEsc},
       {{off::kKeyLabels, Field("Download", 20)}}},
      {"label of key X",
       {"k", kEnd, kEnter, kCtrlEnd, "Sysop only", kEnter, kEsc},
       {{off::kKeyLabels + 20 * 31, Field("Sysop only", 20)}}},
      {"label of key K, beside key 8",
       {"k", kDown, kDown, kRight, kEnter, kEnd, "!", kEnter, kEsc},
       {{off::kKeyLabels + 20 * 18, Field("Label K!", 20)}}},
      {"log file name, upper-cased",
       {"l", kCtrlEnd, "d:\\logs\\purge.log", kEnter},
       {{off::kLogFileName, Field("D:\\LOGS\\PURGE.LOG", 52)}}},
      {"empty log file name", {"l", kCtrlEnd, kEnter}, {{off::kLogFileName, Field("", 52)}}},
  };
  for (const Case& c : cases) {
    Keys keys = c.keys;
    // "v" is the menu's own save item, so each case has to end with its boxes closed and the menu
    // in front.
    keys.push_back("v");
    // The case before has saved its change, so the file is put back for this one.
    WriteBytes(root() + "/TEV.CFG", config_before);
    EXPECT_EQ(RunInMenu(keys), kScriptFinished) << c.name;
    // The bytes outside the settings are noise, so comparing the whole file also catches a save
    // that clears or moves something it does not own.
    Bytes expected = config_before;
    for (const auto& [offset, bytes] : c.changes) {
      std::copy(bytes.begin(), bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    EXPECT_EQ(ConfigBytes(), expected) << c.name;
    // A save must clear the flag, or leaving the menu would ask about changes that are already in
    // the file.
    EXPECT_FALSE(h->tev.config.ConfigChanged) << c.name;
    EXPECT_NE(h->Text(19, 4, 52).find("TEV.CFG saved!"), std::string::npos) << c.name;
  }
}

// Choices and texts are compared with the current value, and a log file name only after it is
// upper-cased, so typing it in small letters is no change. The toggles set the flag without
// comparing. Choosing the current scheme after another change must not clear the flag.
TEST_F(SettingsTest, OnlyARealChangeCountsExceptForTheToggles) {
  struct Case {
    const char* name;
    Keys keys;
    bool changed;
  } cases[] = {
      {"current scheme by digit", {"c", "2"}, false},
      {"current scheme by Enter", {"c", kEnter}, false},
      {"scheme box left with Esc", {"c", kUp, kEsc}, false},
      {"current scheme after a change", {"s", "c", "2"}, true},
      {"another scheme", {"c", "1"}, true},
      {"current date format", {"d", "d"}, false},
      {"date box left with Esc", {"d", kDown, kEsc}, false},
      {"another date format", {"d", "m"}, true},
      {"key label left as it was", {"k", kEnter, kEnter}, false},
      {"key label typed again", {"k", kEnter, kCtrlEnd, "Label 1", kEnter}, false},
      {"key label edit left with Esc", {"k", kEnter, "xyz", kEsc}, false},
      {"key label changed", {"k", kEnter, "x", kEnter}, true},
      {"log file name typed again", {"l", kCtrlEnd, "c:\\max\\tev.log", kEnter}, false},
      {"log file name changed", {"l", kEnd, "X", kEnter}, true},
      {"sort direction toggled twice", {"1", "1"}, true},
      {"sound toggled twice", {"o", "o"}, true},
      {"show password toggled twice", {"s", "s"}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunInMenu(c.keys), kScriptFinished) << c.name;
    EXPECT_EQ(h->tev.config.ConfigChanged, c.changed) << c.name;
  }
  // None of the cases saves, which is also why the loop need not restore the file.
  EXPECT_EQ(ConfigBytes(), config_before);
}

// The cases without keys pin down the starting texts, so the pairs show that a key changed the
// item. The fixture stores 0 for the primary direction and 1 for the secondary, which read as
// Ascend and Descend.
TEST_F(SettingsTest, TogglesRedrawTheirItems) {
  struct Case {
    Keys keys;
    int row;
    std::string text;
  } cases[] = {
      {{}, 9, " Show Password   "},     {{"s"}, 9, " Show Password \xFB "},
      {{}, 10, " 1Sort Ascend    "},    {{"1"}, 10, " 1Sort Descend   "},
      {{}, 11, " 2Sort Descend   "},    {{"2"}, 11, " 2Sort Ascend    "},
      {{}, 12, " SOund         \xFB "}, {{"o"}, 12, " SOund           "},
  };
  for (const Case& c : cases) {
    RunInMenu(c.keys);
    EXPECT_EQ(h->Text(c.row, 20, 17), c.text) << c.row;
  }
  // Started again because the last case toggled the sound. The mark is the 16th character of an
  // item that begins at column 20, hence column 35.
  RunInMenu({"s"});
  EXPECT_EQ(h->Foreground(9, 35), 15);  // the mark of the selected item
  EXPECT_EQ(h->Background(9, 35), h->tev.palette.BackInput);
}

TEST_F(SettingsTest, ANewSchemeRedrawsTheWholeScreenInItsColours) {
  // The attribute holds the background in its high digit and the foreground in its low one: 0x4F
  // is colour 15 on background 4.
  struct Cell {
    int row, column, attribute;
  };
  struct Case {
    const char* name;
    std::string key;
    std::vector<Cell> cells;
  } cases[] = {
      {"Mono",
       "0",
       {{1, 1, 0x07},     // box line
        {12, 60, 0x07},   // divider under the menu's reach
        {2, 3, 0x07},     // title row, left of the bar
        {4, 3, 0x0F},     // a value
        {22, 4, 0x07},    // command line
        {2, 4, 0x07},     // the bar's frame
        {3, 21, 0x70},    // Configuration selected on the bar
        {5, 22, 0x70},    // the first item selected
        {6, 22, 0x07}}},  // the next one not
      {"Color1",
       "1",
       {{1, 1, 0x1E},
        {12, 60, 0x1E},
        {2, 3, 0x1E},
        {4, 3, 0x1F},
        {22, 4, 0x1E},
        {2, 4, 0x71},
        {3, 21, 0x4F},
        {5, 22, 0x4F},
        {6, 22, 0x71}}},
  };
  for (const Case& c : cases) {
    // Down moves the selection in the scheme box first, which shows that the digit decides and not
    // the selected line.
    RunInMenu({"c", kDown, c.key});
    EXPECT_TRUE(h->tev.config.ConfigChanged) << c.name;
    // The cells are spread over the record screen, the bar and the open menu, because a redraw
    // that missed one of these layers would leave it in the old colours.
    for (const Cell& cell : c.cells) {
      EXPECT_EQ(h->screen().At(cell.row, cell.column).attr, cell.attribute)
          << c.name << " at " << cell.row << "," << cell.column;
    }
  }
}

// A terminal without colours marks the selections by their background:
// the display learns it with each scheme.
TEST_F(SettingsTest, ANewSchemeTellsTheDisplayTheBackgroundOfSelections) {
  // These are the background digits of the selected items in the test above: 7 from 0x70 for Mono
  // and 4 from 0x4F for Color1.
  const struct {
    std::string key;
    int background;
  } cases[] = {{"0", 7}, {"1", 4}};
  for (const auto& c : cases) {
    RunInMenu({"c", kDown, c.key});
    EXPECT_EQ(h->display.SelectionBackground(), c.background) << c.key;
    // Ties the display to the palette in force, so the two cannot drift apart when a scheme's
    // colours are edited.
    EXPECT_EQ(h->display.SelectionBackground(), h->tev.palette.BackInput) << c.key;
  }
}

class DatesTest : public SettingsTest {
 protected:
  // SetUp() calls this before it writes the tree, so the dates are in the user file when the
  // program starts. The first user is the one on the screen then. Day and month differ in every
  // date, so a swapped order shows up.
  void Adjust(builder::BbsTree& tree) override {
    UserRecord& user = tree.users[0];
    user.setDobDay(24), user.setDobMonth(6), user.setDobYear(1971);
    user.setFirstCallStamp(builder::MakeStamp(1994, 9, 2, 18, 30));
    user.setLastCallStamp(builder::MakeStamp(2025, 3, 14, 21, 7, 30));
    user.setPasswordChangeStamp(builder::MakeStamp(2024, 11, 5));
    user.setLastFileScanStamp(builder::MakeStamp(2025, 3, 10));
    user.setExpiryDate(builder::MakeStamp(2025, 12, 31));
    user.setExpiryFlags(9);  // hang up on the date
  }
};

// The first five dates are read with the menu still open, so they must be redrawn when the format
// is picked and not when the menu closes.
TEST_F(DatesTest, ANewDateFormatShowsOnEveryDateAtOnce) {
  struct Case {
    std::string key;
    std::vector<std::string> dates;  // birth, first call, last call, scan, expiry, password
  } cases[] = {
      {"y", {"71/06/24", "94/09/02", "25/03/14", "25/03/10", "25/12/31", "24/11/05"}},
      {"m", {"06/24/71", "09/02/94", "03/14/25", "03/10/25", "12/31/25", "11/05/24"}},
      {"d", {"24/06/71", "02/09/94", "14/03/25", "10/03/25", "31/12/25", "05/11/24"}},
  };
  for (const Case& c : cases) {
    RunInMenu({"d", c.key});
    EXPECT_EQ(h->Text(9, 10, 8), c.dates[0]) << c.key;
    EXPECT_EQ(h->Text(10, 10, 8), c.dates[1]) << c.key;
    EXPECT_EQ(h->Text(11, 10, 8), c.dates[2]) << c.key;
    EXPECT_EQ(h->Text(16, 21, 8), c.dates[3]) << c.key;
    EXPECT_EQ(h->Text(10, 49, 8), c.dates[4]) << c.key;
    // The password change date stays under the bar's shadow while it is open
    // and shows in the format when the bar closes.
    EXPECT_EQ(h->Text(5, 49, 8), std::string(8, '\xDF')) << c.key;
    // Row 6 is the date format item: its box is closed again and the menu is back on it.
    EXPECT_EQ(h->Background(6, 21), h->tev.palette.BackInput) << c.key;

    // After a new format the first Esc asks about saving and "n" declines. With "d", the format
    // already in force, there is no question, and "n" reaches the bar, where it is no hot letter
    // and is ignored. The last Esc closes the bar in both cases.
    RunInMenu({"d", c.key, kEsc, "n", kEsc});
    EXPECT_EQ(h->Text(5, 49, 8), c.dates[5]) << c.key;
  }
}

TEST_F(SettingsTest, KeyLabelEditorShowsEveryLabelAndMovesItsCursor) {
  RunInMenu({"k"});
  EXPECT_EQ(h->Text(5, 14, 11), "Description");
  EXPECT_EQ(h->Text(5, 39, 11), "Description");
  EXPECT_EQ(h->Text(6, 7, 23), " 1 Label 1" + std::string(13, ' '));
  EXPECT_EQ(h->Text(13, 8, 9), "8 Label 8");
  EXPECT_EQ(h->Text(14, 8, 9), "A Label A");
  EXPECT_EQ(h->Text(6, 33, 9), "I Label I");
  EXPECT_EQ(h->Text(21, 33, 9), "X Label X");
  EXPECT_EQ(h->Text(4, 6, 1), "\xC2");
  EXPECT_EQ(h->Text(4, 31, 1), "\xC2");
  EXPECT_EQ(h->Text(22, 31, 1), "\xC1");
  // The Configuration menu's joins go with the menu hidden under the box.
  EXPECT_EQ(h->Text(4, 18, 1), "\xC4");
  // Without this check the bar could keep branches at 18 and 38 that lead to no box.
  EXPECT_EQ(h->Text(4, 38, 1), "\xC4");
  // Color2 shows the labels in palette colour 14 on black.
  EXPECT_EQ(h->screen().At(7, 10).attr, 0x0E);

  struct Case {
    const char* name;
    Keys keys;
    int row, letter_column;
  } cases[] = {
      {"starts on key 1", {}, 6, 8},
      {"Up wraps to the last row", {kUp}, 21, 8},
      {"Down wraps to the first row", {kUp, kDown}, 6, 8},
      {"End goes to key X", {kEnd}, 21, 33},
      {"Home goes to key 1", {kEnd, kHome}, 6, 8},
      {"Right switches halves", {kDown, kRight}, 7, 33},
      {"Left wraps to the other half", {kLeft}, 6, 33},
  };
  for (const Case& c : cases) {
    Keys keys{"k"};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    RunInMenu(keys);
    // Row and column are packed into one number, so row 21 and column 33 give 2133. Zero means
    // that nothing is highlighted.
    int selected = 0;
    for (int row = 6; row <= 21; ++row) {
      for (int column : {8, 33}) {
        if (h->Background(row, column) == h->tev.palette.BackInput) {
          // Fails on a second highlighted key, for instance when the cursor moved on without the
          // old position being redrawn.
          EXPECT_EQ(selected, 0) << c.name;
          selected = row * 100 + column;
        }
      }
    }
    EXPECT_EQ(selected, c.row * 100 + c.letter_column) << c.name;
  }
}

TEST_F(SettingsTest, KeyLabelEditorReturnsToTheMenuOnKeyLabels) {
  RunInMenu({"k", kEnter, kEnd, "!", kEnter});
  // The blank after the "!" and the attribute below show that the editing field is gone and the
  // label is back in its normal look.
  EXPECT_EQ(h->Text(6, 10, 9), "Label 1! ");
  EXPECT_EQ(h->screen().At(6, 10).attr, 0x0E);
  RunInMenu({"k", kEsc});
  EXPECT_EQ(h->Text(7, 20, 17), " Key Labels      ");
  EXPECT_EQ(h->Background(7, 21), h->tev.palette.BackInput);
  // Rows 17 and 22 lie below the menu, whose last item is on row 13, but within the reach of the
  // editor box. They show that the record screen under the box came back.
  EXPECT_EQ(h->Text(17, 24, 14), RecordFrameText(17, 24, 14));
  EXPECT_EQ(h->Text(22, 3, 6), "Access");
}

TEST_F(SettingsTest, LogFileNameIsEditedOverTheDescriptionArea) {
  RunInMenu({"l"});
  EXPECT_EQ(h->Text(17, 23, 16), "\xB4Log File Name:\xC3");
  // The name has 14 characters and 16 cells are read, so the last two show the 0xB0 filler of the
  // unused part of the field.
  EXPECT_EQ(h->Text(19, 4, 16), "C:\\MAX\\TEV.LOG\xB0\xB0");
  EXPECT_EQ(h->screen().At(19, 4).attr, 0x4F);

  RunInMenu({"l", kEnter});
  // Enter without a change closes the box. The frame has to be whole again on rows 17 and 21, and
  // the menu has to stand on row 8, the log file item.
  EXPECT_EQ(h->Text(17, 23, 16), RecordFrameText(17, 23, 16));
  EXPECT_EQ(h->Text(21, 3, 3), "\xC4\xC4\xC4");
  EXPECT_EQ(h->Background(8, 21), h->tev.palette.BackInput);
}

// The notice is 14 characters centred in 52 cells, with 19 blanks on each side. It must appear
// with the sound off too; just the bell is left out.
TEST_F(SettingsTest, SavingRingsTheAlertOnlyWithTheSoundOn) {
  struct Case {
    Keys keys;
    int bells;
  } cases[] = {{{"v"}, 1}, {{"o", "v"}, 0}};
  for (const Case& c : cases) {
    RunInMenu(c.keys);
    EXPECT_EQ(h->Text(19, 4, 52), std::string(19, ' ') + "TEV.CFG saved!" + std::string(19, ' '));
    EXPECT_EQ(h->display.Bells(), c.bells);
  }
}

// Bytes that TEV itself never writes (a zero alert, a Show Password of 2,
// text after the NUL of the log file name) survive a save of settings that
// were left alone, also under /b and after boxes closed without a change.
TEST_F(SettingsTest, ASaveKeepsTheBytesOfSettingsLeftAlone) {
  Bytes stored = config_before;
  stored[off::kAlert] = 0;
  stored[off::kShowPassword] = 2;
  // The NUL is appended as a char because a literal with it inside would end there. The blanks
  // before it and the "old" after it would both be lost if the name were read as text and written
  // back.
  const std::string log = std::string("C:\\MAX\\TEV.LOG  ") + '\0' + "old";
  std::copy(log.begin(), log.end(), stored.begin() + off::kLogFileName);
  struct Case {
    const char* name;
    Keys keys;
    // The command line given to the program.
    std::string tail;
  } cases[] = {
      {"saved at once", {kEsc, "c", "v"}, ""},
      {"under /b", {kEsc, "c", "v"}, "/b"},
      {"boxes closed unchanged", {kEsc, "c", "l", kEnter, "c", "2", "d", "d", "v"}, ""},
      {"toggled twice", {kEsc, "c", "o", "o", "s", "s", "v"}, ""},
      {"another setting changed", {kEsc, "c", "1", "v"}, ""},
  };
  for (const Case& c : cases) {
    WriteBytes(root() + "/TEV.CFG", stored);
    EXPECT_EQ(Run(c.keys, c.tail), kScriptFinished) << c.name;
    Bytes expected = stored;
    // The third key is the first one typed in the menu, and "1" there marks the one case with a
    // real change. The case toggled twice expects the stored 0 and 2 again, not the usual 7 and 1.
    if (c.keys[2] == "1") expected[off::kPrimaryDirection] = 1;
    EXPECT_EQ(ConfigBytes(), expected) << c.name;
    EXPECT_NE(h->Text(19, 4, 52).find("TEV.CFG saved!"), std::string::npos) << c.name;
  }
}

// After "v" saves, "x" ends the notice. Esc and "q" then leave with errorlevel 0, so no question
// came up after the save.
TEST_F(DatesTest, SavedSettingsAreInForceAtTheNextStart) {
  EXPECT_EQ(RunInMenu({"c", "0", "d", "y", "s", "v", "x", kEsc, "q"}), 0);
  EXPECT_EQ(ConfigBytes()[off::kColourScheme], 0);

  // Run() builds a new program on the same folder, so what is checked below can have come only
  // from the saved file.
  EXPECT_EQ(Run({}), kScriptFinished);
  EXPECT_EQ(h->tev.config.ColourScheme, kMono);
  EXPECT_EQ(h->tev.config.DateFormat, DateOrder::kYearMonthDay);
  EXPECT_TRUE(h->tev.config.ShowPassword);
  // Loading settings that differ from the defaults must not count as a change, or the next Quit
  // would ask about saving.
  EXPECT_FALSE(h->tev.config.ConfigChanged);
  // The same cells and attributes as for Mono in the test of the redraw, here reached by a start
  // instead of a switch.
  EXPECT_EQ(h->screen().At(1, 1).attr, 0x07);
  EXPECT_EQ(h->screen().At(4, 3).attr, 0x0F);
  EXPECT_EQ(h->Text(10, 10, 8), "94/09/02");
}

}  // namespace
}  // namespace tev::testing
