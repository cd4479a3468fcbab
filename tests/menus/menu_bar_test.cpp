// The menu bar and its three menus, driven from start-up with keys.
#include "menus/menu_bar.h"

#include <gtest/gtest.h>

#include <fstream>

#include "menus/about_box.h"
#include "menus/menu_fixture.h"
#include "platform/cp437.h"

namespace tev::testing {
namespace {

// Screen column where each title's padded label begins on row 3, two cells before its first
// letter: "Quit" itself stands at 69. SelectedTitle() returns these same numbers, so a shifted bar
// needs both places changed.
constexpr int kAboutTitle = 6, kConfigurationTitle = 19, kFileTitle = 41, kGlobalTitle = 53,
              kQuitTitle = 67;

enum class Open { kNothing, kAbout, kConfiguration, kFile, kGlobal, kQuestion };

// Gives the states as words so that a failed EXPECT_STREQ prints "File" rather than an enum
// number. kQuestion takes the default branch.
const char* Name(Open open) {
  switch (open) {
    case Open::kNothing:
      return "nothing";
    case Open::kAbout:
      return "About";
    case Open::kConfiguration:
      return "Configuration";
    case Open::kFile:
      return "File";
    case Open::kGlobal:
      return "Global";
    default:
      return "the save question";
  }
}

class MenuBarTest : public MenuTest {
 protected:
  using MenuTest::MenuTest;

  // What lies open under the bar, told by the box lines that each box joins
  // to the bar's bottom line, or by the question box.
  Open WhatIsOpen() const {
    // Tested before the joins, so the question wins whatever still shows on row 4 around it.
    if (h->Text(14, 31, 21) == " Save Configuration? ") return Open::kQuestion;
    // 0xC2 is the code page 437 line piece with a branch downwards, which the bar's bottom line
    // has only where a box hangs from it.
    const auto joined = [&](int column) { return h->Text(4, column, 1) == "\xC2"; };
    // Both edges have to match, because column 67 is the right edge of About as well as of Global;
    // the left edge, 12 or 48, tells them apart.
    if (joined(12) && joined(67)) return Open::kAbout;
    if (joined(18) && joined(38)) return Open::kConfiguration;
    if (joined(35) && joined(54)) return Open::kFile;
    if (joined(48) && joined(67)) return Open::kGlobal;
    return Open::kNothing;
  }
  // The row of the selected item in the open drop-down at the column.
  int SelectedRow(int item_column) const {
    // Rows 5 to 13 cover the longest menu, Configuration with nine items; the shorter ones end
    // sooner. The result 0 means that no row is highlighted, which cannot be mistaken for a real
    // row.
    for (int row = 5; row <= 13; ++row) {
      if (h->Background(row, item_column + 1) == h->tev.palette.BackInput) return row;
    }
    return 0;
  }
};

// Esc opens the bar on Quit and Enter chooses it. The errorlevel 0 shows that the program ended by
// itself, since keys running out would give kScriptFinished.
TEST_F(MenuBarTest, EscThenEnterQuitsAtOnceWithTheScreenLeftStanding) {
  EXPECT_EQ(Run({kEsc, kEnter}), 0);
  EXPECT_EQ(ConfigBytes(), config_before);
  EXPECT_EQ(h->screen().Row(), 24);
  EXPECT_EQ(h->screen().Column(), 1);
  EXPECT_EQ(h->screen().Foreground(), h->tev.palette.LabelText);
  EXPECT_EQ(h->screen().Background(), 0);
  // The bar is still drawn: nothing is cleared at the end.
  EXPECT_EQ(h->Text(3, 69, 4), "Quit");
}

// The keys go to the nulls field, clear it, enter 77 and then open the bar. The user file is read
// while the bar is still open, so the write must happen on the way into the bar and not at the end
// of the program.
TEST_F(MenuBarTest, OpensOnQuitAfterWritingTheRecordBack) {
  const Bytes users_before = ReadBytes(root() + "/USER.BBS");
  EXPECT_EQ(Run({"n", kCtrlEnd, "77\r", kEsc}), kScriptFinished);
  EXPECT_EQ(SelectedTitle(), kQuitTitle);
  EXPECT_FALSE(h->tev.rec.ModifiedFlag);
  Bytes expected = users_before;
  // The first user's record starts the file, so the field's offset within a record is also its
  // offset in the file. The rest of the file has to stay as it was.
  expected[kDosLayout[UserField::nulls].offset] = 77;
  EXPECT_EQ(ReadBytes(root() + "/USER.BBS"), expected);
  EXPECT_EQ(
      Cp437ToUtf8(h->Text(2, 4, 73)), "┌" + [] {
        // A loop is needed because the line character takes three bytes in UTF-8 and std::string
        // can repeat only a single char. With the two corners, 71 pieces make the 73 cells that
        // are read.
        std::string line;
        for (int i = 0; i < 71; ++i) line += "─";
        return line;
      }() + "┐");
  // The gaps place the titles: About starts at 6 and is 9 wide, so 6 + 9 + 4 = 19 for
  // Configuration, then 19 + 17 + 5 = 41 for File, 41 + 8 + 4 = 53 for Global and 53 + 10 + 4 = 67
  // for Quit.
  const std::string gap4(4, ' '), gap5(5, ' ');
  EXPECT_EQ(h->Text(3, 4, 73), "\xB3 " + std::string("  About  ") + gap4 + "  Configuration  " +
                                   gap5 + "  File  " + gap4 + "  Global  " + gap4 + "  Quit  " +
                                   " \xB3");
}

// Moving sideways out of an open box opens the neighbour's box, except towards Quit, which has
// none and is just selected. With a changed configuration, Esc asks about saving but Right does
// not.
TEST_F(MenuBarTest, KeysAndResultCodesMoveBetweenTheTitles) {
  struct Case {
    const char* name;
    Keys keys;
    int selected;
    Open open;
  } cases[] = {
      {"Esc opens on Quit", {kEsc}, kQuitTitle, Open::kNothing},
      {"Right from Quit selects About", {kEsc, kRight}, kAboutTitle, Open::kNothing},
      {"Left walks to the left", {kEsc, kLeft, kLeft}, kFileTitle, Open::kNothing},
      {"Down on Quit does nothing", {kEsc, kDown}, kQuitTitle, Open::kNothing},
      {"Down opens the selected menu", {kEsc, kLeft, kLeft, kDown}, kFileTitle, Open::kFile},
      {"Enter opens the selected menu", {kEsc, kLeft, kEnter}, kGlobalTitle, Open::kGlobal},
      {"hot letters of either case", {kEsc, "c"}, kConfigurationTitle, Open::kConfiguration},
      {"upper-case hot letter", {kEsc, "F"}, kFileTitle, Open::kFile},
      {"other keys are ignored", {kEsc, "z", ExtendedKey(scan::kPgDn)}, kQuitTitle, Open::kNothing},
      {"About box", {kEsc, "a"}, kAboutTitle, Open::kAbout},
      {"Left from About selects Quit", {kEsc, "a", kLeft}, kQuitTitle, Open::kNothing},
      {"Right from About opens Configuration",
       {kEsc, "a", kRight},
       kConfigurationTitle,
       Open::kConfiguration},
      {"another key closes About", {kEsc, "a", "x"}, kAboutTitle, Open::kNothing},
      {"Left in Configuration opens About", {kEsc, "c", kLeft}, kAboutTitle, Open::kAbout},
      {"Right in Configuration opens File", {kEsc, "c", kRight}, kFileTitle, Open::kFile},
      {"Right in Configuration does not ask", {kEsc, "c", "s", kRight}, kFileTitle, Open::kFile},
      {"Esc in Configuration stays in the bar",
       {kEsc, "c", kEsc},
       kConfigurationTitle,
       Open::kNothing},
      {"Esc in Configuration asks when changed",
       {kEsc, "c", "s", kEsc},
       kConfigurationTitle,
       Open::kQuestion},
      {"the answer N keeps the bar",
       {kEsc, "c", "s", kEsc, "n"},
       kConfigurationTitle,
       Open::kNothing},
      {"Left in File opens Configuration",
       {kEsc, "f", kLeft},
       kConfigurationTitle,
       Open::kConfiguration},
      {"Right in File opens Global", {kEsc, "f", kRight}, kGlobalTitle, Open::kGlobal},
      {"Esc in File stays in the bar", {kEsc, "f", kEsc}, kFileTitle, Open::kNothing},
      {"Left in Global opens File", {kEsc, "g", kLeft}, kFileTitle, Open::kFile},
      {"Right in Global selects Quit", {kEsc, "g", kRight}, kQuitTitle, Open::kNothing},
      {"Esc in Global stays in the bar", {kEsc, "g", kEsc}, kGlobalTitle, Open::kNothing},
  };
  // Run() starts a new program for every case, so neither the selected title nor a changed setting
  // carries over to the next one.
  for (const Case& c : cases) {
    // kScriptFinished proves that the keys ran out with the program still waiting, so the screen
    // read below is a live one.
    EXPECT_EQ(Run(c.keys), kScriptFinished) << c.name;
    EXPECT_EQ(SelectedTitle(), c.selected) << c.name;
    EXPECT_STREQ(Name(WhatIsOpen()), Name(c.open)) << c.name;
  }
}

// No sort order is shown after a plain start, so row 7 of Global cannot be selected. From row 5,
// two Downs give 6 and then 8; two Ups wrap to 8 and then give 6.
TEST_F(MenuBarTest, UpAndDownWrapInTheMenusAndGlobalPassesOverSaveAsSorted) {
  struct Case {
    const char* name;
    Keys keys;
    int item_column;
    int row;
  } cases[] = {
      {"Configuration starts on its first item", {kEsc, "c"}, 20, 5},
      {"Up from the first item wraps to the last", {kEsc, "c", kUp}, 20, 13},
      {"Down from the last wraps to the first", {kEsc, "c", kUp, kDown}, 20, 5},
      {"File wraps too", {kEsc, "f", kUp}, 37, 7},
      {"Global: Down from row 6 lands on row 8", {kEsc, "g", kDown, kDown}, 50, 8},
      {"Global: Up from row 8 lands on row 6", {kEsc, "g", kUp, kUp}, 50, 6},
      {"Global: V is ignored", {kEsc, "g", "v"}, 50, 5},
      {"Global: Esc in the purge settings goes back to its item", {kEsc, "g", "p", kEsc}, 50, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.keys), kScriptFinished) << c.name;
    EXPECT_EQ(SelectedRow(c.item_column), c.row) << c.name;
  }
  // A fresh start is needed because the last case of the loop went through the purge settings.
  Run({kEsc, "g"});
  EXPECT_EQ(h->Text(7, 50, 16), " SaVe As Sorted ");
  // The 16 cells of the item share one colour, its hot letter V included, which marks it as not
  // available.
  for (int column = 50; column < 66; ++column) {
    EXPECT_EQ(h->Foreground(7, column), h->tev.palette[8]) << column;
  }
}

// The sort order is set by hand instead of sorting. Run({}) brings the program up, the order is
// changed in its state, and only then is the bar opened by a direct call. That is why the keys
// begin with "g" and not with Esc.
TEST_F(MenuBarTest, SaveAsSortedIsOfferedWhileASortedOrderIsShown) {
  struct Case {
    const char* name;
    Keys keys;
    int row;
  } cases[] = {
      {"Down reaches it", {"g", kDown, kDown}, 7},
      {"its hot letter selects it", {"g", "v"}, 7},
  };
  for (const Case& c : cases) {
    Run({});
    h->tev.rec.PrimarySortKey = 1;  // as a sort leaves it
    Script(*h, c.keys);
    // True means that the keys ran out inside the bar, so the menu is still on the screen for the
    // checks.
    EXPECT_TRUE(RunUntilKeysRunOut([&] { OpenMenuBar(h->tev, MenuCommands{}); })) << c.name;
    EXPECT_EQ(SelectedRow(50), c.row) << c.name;
    // Column 53 is the V of " SaVe As Sorted ", which starts at 50. The hot letter has its own
    // colour again now that the item can be chosen.
    EXPECT_EQ(h->Foreground(7, 53), h->tev.palette[15]) << c.name;
  }
}

TEST_F(MenuBarTest, QuitAsksWhetherToSaveOnlyWhenTheConfigurationChanged) {
  namespace off = config_offset;
  // The "s" key turns Show Password from the fixture's 0 to 1, so a save may differ from the
  // starting file in this one byte.
  Bytes saved = config_before;
  saved[off::kShowPassword] = 1;
  struct Case {
    const char* name;
    Keys keys;
    Bytes expected;
  } cases[] = {
      {"unchanged: no question", {kEsc, "q"}, config_before},
      // A key ends the notice of the save.
      {"Y saves", {kEsc, "c", "s", kRight, kEsc, "q", "y", "x"}, saved},
      {"Enter saves", {kEsc, "c", "s", kRight, kEsc, "q", kEnter, "x"}, saved},
      {"N discards", {kEsc, "c", "s", kRight, kEsc, "q", "n"}, config_before},
      {"Esc discards", {kEsc, "c", "s", kRight, kEsc, "q", kEsc}, config_before},
      {"saved in the menu: no question", {kEsc, "c", "s", kEsc, "y", "x", "q"}, saved},
  };
  // Some cases save, and SetUp() runs once for the whole test, so the file is put back before each
  // start.
  for (const Case& c : cases) {
    WriteBytes(root() + "/TEV.CFG", config_before);
    // The errorlevel 0 also checks the number of questions: one that was not expected would leave
    // the program waiting, and Run() would return kScriptFinished.
    EXPECT_EQ(Run(c.keys), 0) << c.name;
    EXPECT_EQ(ConfigBytes(), c.expected) << c.name;
  }
}

// ExpectWholeRecordScreen() redraws from the state in memory, so the case that picks another date
// format and answers N is compared with the new format, although the file keeps the old one.
TEST_F(MenuBarTest, ClosingEveryBoxPutsTheRecordScreenBack) {
  // The last Esc in each list closes the bar; those before it close the boxes from the inside out.
  const Keys cases[] = {
      {kEsc, kEsc},
      {kEsc, "a", "x", kEsc},
      {kEsc, "c", kEsc, kEsc},
      {kEsc, "f", kEsc, kEsc},
      {kEsc, "g", kEsc, kEsc},
      {kEsc, "c", kRight, kRight, kRight, kEsc},
      {kEsc, "c", "c", kEsc, kEsc, kEsc},
      {kEsc, "c", "d", kEsc, kEsc, kEsc},
      {kEsc, "c", "k", kDown, kEsc, kEsc, kEsc},
      {kEsc, "c", "c", "0", kEsc, kEsc, kEsc},
      {kEsc, "c", "d", "y", kEsc, "n", kEsc},
  };
  for (const Keys& keys : cases) {
    EXPECT_EQ(Run(keys), kScriptFinished);
    ExpectWholeRecordScreen();
  }
}

TEST_F(MenuBarTest, AboutShowsTheProductAndClosesAfterThirtySeconds) {
  const auto about = AboutLines();
  EXPECT_NE(about[0].find("TEV \xF9 Tevaros User Editor"), std::string::npos);
  EXPECT_NE(about[0].find(kVersionText), std::string::npos);
  // The box lines stand at columns 12 and 67, which leaves 67 - 12 - 1 = 54 cells for the text. A
  // line of another length would not fill the box exactly.
  for (const std::string& line : about) EXPECT_EQ(line.size(), 54u);

  Run({kEsc, "a"});
  for (int i = 0; i < 4; ++i) EXPECT_EQ(h->Text(5 + i, 13, 54), about[static_cast<std::size_t>(i)]);

  // The two pauses lie 100 ms on either side of the thirty seconds.
  struct Case {
    int pause_ms;
    Open open;
  } cases[] = {{29'900, Open::kAbout}, {30'100, Open::kNothing}};
  for (const Case& c : cases) {
    // Run() has no place for a pause, so its steps are repeated here with the pause queued after
    // the last key and before the program starts.
    h = std::make_unique<Harness>(root());
    Script(*h, {kEsc, "a"});
    h->keys.Pause(c.pause_ms);
    EXPECT_EQ(h->Run(), kScriptFinished);
    EXPECT_STREQ(Name(WhatIsOpen()), Name(c.open)) << c.pause_ms;
    // Closing by time leaves About selected, just as closing it with a key does.
    EXPECT_EQ(SelectedTitle(), kAboutTitle) << c.pause_ms;
  }
}

TEST_F(MenuBarTest, OpenConfigurationMenuMatchesItsGoldenScreen) {
  Run({kEsc, "c", kDown});
  ExpectScreenMatchesGolden(h->screen(), "menus/golden/configuration_menu_color2");
}

// Runs on the same tree with kMono stored in the configuration file, so the program starts in that
// scheme.
class MonoMenuBarTest : public MenuBarTest {
 protected:
  MonoMenuBarTest() : MenuBarTest(kMono) {}
};

// Enter on Quit leaves colour 7 behind and the hot letter leaves 15, in either case of the letter.
TEST_F(MonoMenuBarTest, QuitLeavesTheColourOfTheWayItWasChosen) {
  struct Case {
    Keys keys;
    int colour;
  } cases[] = {{{kEsc, kEnter}, 7}, {{kEsc, "q"}, 15}, {{kEsc, "Q"}, 15}};
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.keys), 0);
    EXPECT_EQ(h->screen().Foreground(), c.colour);
    EXPECT_EQ(h->screen().Background(), 0);
  }
}

TEST_F(MonoMenuBarTest, OpenConfigurationMenuMatchesItsGoldenScreen) {
  // The toggles come first so that the picture holds the other texts, Descend for the primary sort
  // and no mark at SOund, beside those that the Color2 picture shows.
  Run({kEsc, "c", "1", "o", kUp});
  ExpectScreenMatchesGolden(h->screen(), "menus/golden/configuration_menu_mono");
}

}  // namespace
}  // namespace tev::testing
