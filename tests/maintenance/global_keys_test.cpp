// The global access/keys screen from the Global menu: its layout, both
// halves and their keys, the run over the user file and the way back.
#include "maintenance/global_keys.h"

#include <gtest/gtest.h>

#include "maintenance/global_keys_fixture.h"

namespace tev::testing {
namespace {

namespace off = config_offset;

// Bit n of a user's key word is the key at place n in key order: bits 0 to 7 are the keys 1 to 8
// and bits 8 to 31 the letters A to X. So A is bit 8 and key 3 is bit 2.
constexpr std::uint32_t kKeyA = 1u << 8, kKey3 = 1u << 2;

// The settings shown for the 32 keys, in key order: "-" left, "N" on, "F"
// off (the middle letter of " - ", "ON ", "OFF").
std::string ShownSettings(const Harness& h) {
  // Keys run down the columns, eight to a column and eight cells apart, so key 17 (J) is read at
  // row 10 + 1, column 31 + 16 = 47. The middle letter is enough because it differs in all three
  // settings, while ON and OFF both begin with O.
  std::string shown;
  for (int key = 0; key < 32; ++key) shown += h.Text(10 + key % 8, 31 + 8 * (key / 8), 1);
  return shown;
}

// The key under the cursor ("1"-"8", "A"-"X"), or "" when none is.
std::string CursorKey(const Harness& h) {
  // The cursor is found by its background alone, at the cell that holds the key's letter, four
  // columns left of the cell ShownSettings reads. The first match in key order is returned.
  for (int key = 0; key < 32; ++key) {
    const int row = 10 + key % 8, column = 27 + 8 * (key / 8);
    if (h.Background(row, column) == h.tev.palette.BackInput) return h.Text(row, column, 1);
  }
  return "";
}

// The box fills columns 3 to 59 of rows 7 to 22. Everything is compared as drawn before any key is
// pressed in the screen, so the fixture's state of no flag set and each key left is part of the
// expected picture.
TEST_F(GlobalKeysTest, TheBoxStandsRowForRowWithItsShadow) {
  RunInScreen({});
  const std::vector<std::string> rows = {
      "┌────────────────────┬──────────────────────────────────┐",
      "│  Access       Set  │               Keys               │",
      "├────────────────────┼──────────────────────────────────┤",
      "│   Transient   NO   │  1   -   A   -   I   -   Q   -   │",
      "│   Demoted     NO   │  2   -   B   -   J   -   R   -   │",
      "│   Limited     NO   │  3   -   C   -   K   -   S   -   │",
      "│   Normal      NO   │  4   -   D   -   L   -   T   -   │",
      "│   Worthy      NO   │  5   -   E   -   M   -   U   -   │",
      "│   Privil      NO   │  6   -   F   -   N   -   V   -   │",
      "│   Favored     NO   │  7   -   G   -   O   -   W   -   │",
      "│   Extra       NO   │  8   -   H   -   P   -   X   -   │",
      "│   Clerk       NO   ├──────────────────────────────────┤",
      "│   AsstSysop   NO   │ Space/Enter toggle settings, +/- │",
      "│   Sysop       NO   │ sets ALL, Tab toggles Access <-> │",
      "│   Hidden      NO   │ Keys, Ctl-P to process settings. │",
      "└────────────────────┴──────────────────────────────────┘",
  };
  for (int row = 7; row <= 22; ++row) {
    EXPECT_EQ(Glyphs(row, 3, 57), rows[static_cast<std::size_t>(row - 7)]) << "row " << row;
    // The right shadow at column 60 starts one row below the top edge, and the bottom one starts
    // one column in from the left, so the string for row 23 is a blank and then 57 half blocks.
    if (row > 7) {
      EXPECT_EQ(Glyphs(row, 60, 1), "█") << "row " << row;
    }
  }
  EXPECT_EQ(
      Glyphs(23, 3, 58), " " + [] {
        std::string shadow;
        for (int i = 0; i < 57; ++i) shadow += "▀";
        return shadow;
      }());
  EXPECT_EQ(h->Foreground(23, 30), h->tev.palette[8]);
  // Column 23 holds the scroll arrows when there are more classes than the twelve rows;
  // ManyClassesTest checks the other side of this.
  EXPECT_EQ(h->Text(10, 23, 1), " ") << "twelve classes do not scroll";
  EXPECT_EQ(h->Text(21, 23, 1), " ");
}

// Colours by scheme: the current class, the active and the other header,
// a key letter, the values, the help lines.
class GlobalKeysColoursTest : public GlobalKeysTest, public ::testing::WithParamInterface<Scheme> {
 protected:
  // GetParam() is static and gtest sets the parameter before it builds the fixture, so the scheme
  // can be handed to the base class here.
  GlobalKeysColoursTest() : GlobalKeysTest(GetParam()) {}
};

TEST_P(GlobalKeysColoursTest, EachPartHasTheColoursOfItsScheme) {
  // Attributes are in text-mode form, background in the high four bits and foreground in the low
  // four: 0x4F is colour 15 on background 4.
  struct Colours {
    int cursor, plain_class, header_off, letter, value, help;  // attributes
  };
  // Color1 and Color2 differ only in the value colour, 0x7E against 0x0E. Mono has no colours to
  // tell the parts apart, so its cursor is reversed, 0x70.
  const Colours expected = GetParam() == kMono     ? Colours{0x70, 0x0F, 0x07, 0x0F, 0x07, 0x07}
                           : GetParam() == kColor1 ? Colours{0x4F, 0x79, 0x71, 0x7B, 0x7E, 0x70}
                                                   : Colours{0x4F, 0x79, 0x71, 0x7B, 0x0E, 0x70};
  auto attribute = [&](int row, int column) {
    return h->Background(row, column) << 4 | h->Foreground(row, column);
  };
  // The + marks the classes without moving off the first one, so row 10 is both the current class
  // and a row with a flag set. Its flag at column 19 must keep the value colour and not take that
  // of the bar.
  RunInScreen({"+"});
  EXPECT_EQ(attribute(8, 5), expected.cursor) << "the active header";
  EXPECT_EQ(attribute(8, 26), expected.header_off);
  // In Mono the class bar is 0x7F and not the 0x70 of the active header, so expected.cursor cannot
  // serve here.
  EXPECT_EQ(attribute(10, 5), GetParam() == kMono ? 0x7F : 0x4F) << "the current class";
  EXPECT_EQ(attribute(11, 5), expected.plain_class);
  EXPECT_EQ(attribute(10, 19), expected.value) << "a Set flag";
  EXPECT_EQ(attribute(10, 27), expected.letter);
  EXPECT_EQ(attribute(10, 30), expected.value) << "a key setting";
  EXPECT_EQ(attribute(20, 26), expected.help);

  RunInScreen({kTab});
  EXPECT_EQ(attribute(8, 26), expected.cursor) << "the active header";
  EXPECT_EQ(attribute(8, 5), expected.header_off);
  // The cursor on a key is three cells wide, the letter in the middle with a blank on each side.
  for (int column = 26; column <= 28; ++column) {
    EXPECT_EQ(attribute(10, column), expected.cursor) << "the cursor on key 1, column " << column;
  }
  EXPECT_EQ(attribute(10, 5), expected.plain_class) << "the class row back to normal";
}

// The keys right of the box show the run in palette colour 14 on the
// screen's background, black in Color2.
TEST_P(GlobalKeysColoursTest, TheKeysRightOfTheBoxComeBackInColour14) {
  const int expected = GetParam() == kMono ? 0x0F : GetParam() == kColor1 ? 0x1E : 0x0E;
  RunInScreen({"n", " ", kTab, "w", " ", kCtrlP, "y"});
  for (int column = 61; column <= 78; ++column) {
    EXPECT_EQ(h->Background(11, column) << 4 | h->Foreground(11, column), expected)
        << "column " << column;
  }
}

// The generated names become part of the test names, where gtest takes only letters, digits and
// underscores and wants each one different.
INSTANTIATE_TEST_SUITE_P(Schemes, GlobalKeysColoursTest, ::testing::Values(kMono, kColor1, kColor2),
                         [](const auto& param_info) {
                           return std::string(param_info.param == kMono     ? "Mono"
                                              : param_info.param == kColor1 ? "Color1"
                                                                            : "Color2");
                         });

// Each case expects to start from flags that are all NO, so marks left by an earlier case must not
// reach the next one. A current row of 0 means that no class row is highlighted, as when the Keys
// half is active. ConfigChanged records that something was toggled, not that the result differs:
// Space twice ends where it began and still counts as a change.
TEST_F(GlobalKeysTest, TheAccessHalfMarksAndMovesOverTheClasses) {
  struct Case {
    const char* name;
    Keys keys;
    std::string flags;  // the twelve rows
    int current_row;
    bool changed;
  } cases[] = {
      {"nothing yet", {}, "NNNNNNNNNNNN", 10, false},
      {"Space marks the first class", {" "}, "YNNNNNNNNNNN", 10, true},
      {"Space twice takes the mark away", {" ", " "}, "NNNNNNNNNNNN", 10, true},
      {"Enter marks too", {kDown, kEnter}, "NYNNNNNNNNNN", 11, true},
      {"+ marks every class", {"+"}, "YYYYYYYYYYYY", 10, true},
      {"- takes every mark away", {" ", kEnd, " ", "-"}, "NNNNNNNNNNNN", 21, true},
      {"Up from the first wraps to the last", {kUp}, "NNNNNNNNNNNN", 21, false},
      {"Down from the last wraps to the first", {kUp, kDown}, "NNNNNNNNNNNN", 10, false},
      {"Home", {kDown, kDown, kHome}, "NNNNNNNNNNNN", 10, false},
      {"a hot key goes to its class", {"s", " "}, "NNNNNNNNNNYN", 20, true},
      {"an upper-case hot key too", {"N"}, "NNNNNNNNNNNN", 13, false},
      {"a key that is no hot key stays", {kDown, "z"}, "NNNNNNNNNNNN", 11, false},
      {"PgDn does nothing without scrolling", {kPgDn}, "NNNNNNNNNNNN", 10, false},
      {"Tab twice starts again on the first class",
       {kDown, kDown, kTab, kTab},
       "NNNNNNNNNNNN",
       10,
       false},
      {"Shift-Tab switches halves as well", {kDown, kShiftTab}, "NNNNNNNNNNNN", 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunInScreen(c.keys), kScriptFinished) << c.name;
    EXPECT_EQ(SetColumn(), c.flags) << c.name;
    EXPECT_EQ(CurrentClassRow(), c.current_row) << c.name;
    EXPECT_EQ(h->tev.config.ConfigChanged, c.changed) << c.name;
    // The shown flag and the stored one are checked against each other: each class has a 16-bit
    // word in the config record, 1 for YES and 0 for NO, in the order of the rows.
    for (std::size_t i = 0; i < 12; ++i) {
      EXPECT_EQ(WordAt(h->tev.config.record, off::kAccessSet + 2 * i), c.flags[i] == 'Y' ? 1u : 0u)
          << c.name << ", class " << i;
    }
  }
}

// Space and Enter take a key round a cycle of three: left, ON, OFF and left again. Moving works on
// the grid of eight rows by four columns and wraps within the row or column: S is key 26, in row 2
// of the last column, so Right lands on key 2, shown as "3". Left from "2" (key 1) lands on key
// 25, which is R.
TEST_F(GlobalKeysTest, TheKeysHalfSetsAndMovesOverTheKeys) {
  const std::string none(32, '-');
  struct Case {
    const char* name;
    Keys keys;
    std::string settings;
    std::string cursor;
    bool changed;
  } cases[] = {
      {"Tab starts on key 1", {kTab}, none, "1", false},
      {"Space sets a key", {kTab, " "}, "N" + none.substr(1), "1", true},
      {"Space again clears it", {kTab, " ", kEnter}, "F" + none.substr(1), "1", true},
      {"a third time leaves it", {kTab, " ", " ", " "}, none, "1", true},
      {"+ sets every key", {kTab, "+"}, std::string(32, 'N'), "1", true},
      {"- clears every key", {kTab, "-"}, std::string(32, 'F'), "1", true},
      {"/ leaves every key", {kTab, "+", "/"}, none, "1", true},
      {"a letter goes to its key",
       {kTab, "j", " "},
       none.substr(0, 17) + "N" + none.substr(18),
       "J",
       true},
      {"a digit too", {kTab, "5"}, none, "5", false},
      {"Y is no key", {kTab, "k", "y"}, none, "K", false},
      {"Down from 8 wraps to 1", {kTab, "8", kDown}, none, "1", false},
      {"Up from 1 wraps to 8", {kTab, kUp}, none, "8", false},
      {"Right from the last column wraps to the first", {kTab, "s", kRight}, none, "3", false},
      {"Left from the first column wraps to the last", {kTab, "2", kLeft}, none, "R", false},
      {"Right moves one column", {kTab, "c", kRight}, none, "K", false},
      {"End goes to X", {kTab, kEnd}, none, "X", false},
      {"Home goes to 1", {kTab, "x", kHome}, none, "1", false},
      {"back in the Access half no key has the cursor", {kTab, "x", kTab}, none, "", false},
      {"the Keys half starts again on key 1", {kTab, "x", kTab, kTab}, none, "1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunInScreen(c.keys), kScriptFinished) << c.name;
    EXPECT_EQ(ShownSettings(*h), c.settings) << c.name;
    EXPECT_EQ(CursorKey(*h), c.cursor) << c.name;
    EXPECT_EQ(h->tev.config.ConfigChanged, c.changed) << c.name;
    for (std::size_t k = 0; k < 32; ++k) {
      // A key's state is stored as a word too: 0 leaves the key alone, 1 sets it and 2 clears it.
      const unsigned stored = c.settings[k] == 'N' ? 1 : c.settings[k] == 'F' ? 2 : 0;
      EXPECT_EQ(WordAt(h->tev.config.record, off::kKeyStates + 2 * k), stored)
          << c.name << ", key " << k;
    }
  }
}

// Three classes more than the rows can show, so the list must scroll by up to three. They are
// added in the constructor because Adjust, which copies more_classes into the tree, has to find
// them already there.
class ManyClassesTest : public GlobalKeysTest {
 protected:
  ManyClassesTest() {
    more_classes = {{110, 'B', "Boss", 12}, {120, 'G', "Guru", 13}, {130, 'I', "Icon", 14}};
  }
  // The class on the first class row, by its name.
  std::string TopClass() const { return h->Text(10, 8, 9); }
};

TEST_F(ManyClassesTest, FifteenClassesScrollAndPlusMarksThemAll) {
  RunInScreen({});
  // Code page 437 has the up arrow at 0x18 and the down arrow at 0x19. Both are expected even with
  // the list at its top.
  EXPECT_EQ(h->Text(10, 23, 1), "\x18");
  EXPECT_EQ(h->Text(21, 23, 1), "\x19");
  EXPECT_EQ(h->Foreground(10, 23), h->tev.palette[11]);

  // With fifteen classes and twelve rows the last window starts at class 3, Normal. Eleven Downs
  // reach row 21 and the twelfth scrolls, which brings Demoted to the top. In the last window
  // Hidden, class 11, stands at row 10 + 11 - 3 = 18.
  struct Case {
    const char* name;
    Keys keys;
    std::string top;
    int current_row;
  } cases[] = {
      {"Down on the last row scrolls by one", Keys(12, kDown), "emoted   ", 21},
      {"End shows the last window", {kEnd}, "ormal    ", 21},
      {"PgDn pages", {kPgDn}, "ormal    ", 21},
      {"PgUp comes back", {kPgDn, kPgUp}, "ransient ", 10},
      {"a hot key below the window shows its class", {"i"}, "ormal    ", 21},
      {"a hot key inside the window keeps it", {kEnd, "h"}, "ormal    ", 18},
  };
  for (const Case& c : cases) {
    RunInScreen(c.keys);
    EXPECT_EQ(TopClass(), c.top) << c.name;
    EXPECT_EQ(CurrentClassRow(), c.current_row) << c.name;
  }

  RunInScreen({"+"});
  for (std::size_t i = 0; i < 15; ++i) {
    EXPECT_EQ(WordAt(h->tev.config.record, off::kAccessSet + 2 * i), 1u) << "class " << i;
  }
  // The word at offset 30 is the first one after the fifteen classes; + must stop at the number of
  // classes and not run on through the flags.
  EXPECT_EQ(WordAt(h->tev.config.record, off::kAccessSet + 30), 0u) << "no class 15";
  RunInScreen({kEnd, "+"});
  EXPECT_EQ(SetColumn(), std::string(12, 'Y')) << "the visible rows, scrolled";
  // The minus is pressed in the last window and the result read in the first, so it must also
  // clear marks on rows that were scrolled out of sight.
  RunInScreen({"+", kEnd, "-", kHome});
  EXPECT_EQ(SetColumn(), std::string(12, 'N'));
}

// A run needs at least one marked class and at least one key that is ON or OFF. When either is
// absent, Ctrl-P gives this notice in place of the question and the user file stays as it was,
// byte for byte.
TEST_F(GlobalKeysTest, NothingMarkedOrNothingToChangeIsSaidAndChangesNothing) {
  struct Case {
    const char* name;
    Keys keys;
  } cases[] = {
      {"nothing at all", {kCtrlP}},
      {"a class but no key", {" ", kCtrlP}},
      {"keys but no class", {kTab, "+", kCtrlP}},
      {"keys left again with /", {" ", kTab, "+", "/", kCtrlP}},
  };
  for (const Case& c : cases) {
    RunInScreen(c.keys);
    EXPECT_EQ(h->Text(20, 28, 28), " No Access/Keys to Process! ") << c.name;
    EXPECT_EQ(
        Glyphs(19, 26, 32), "┌" + std::string() +
                                [] {
                                  std::string rule;
                                  for (int i = 0; i < 30; ++i) rule += "─";
                                  return rule;
                                }() +
                                "┐")
        << c.name;
    EXPECT_EQ(h->Background(20, 30), h->tev.palette[4]) << c.name;
    EXPECT_EQ(UserFileBytes(), user_file_before) << c.name;
  }
  // The notice goes after a key or three seconds; the help lines come back.
  for (const bool by_key : {true, false}) {
    // The script is built by hand because a pause has to come between the keys; 3100 ms is just
    // past the three seconds after which the notice goes by itself.
    h = std::make_unique<Harness>(root());
    Script(*h, {kEsc, "g", "k", kCtrlP});
    if (by_key) {
      h->keys.Type("z");
    } else {
      h->keys.Pause(3100);
    }
    // This Space shows who got which key. The z is used up by the notice, and the Space must then
    // mark the first class; had the notice still been waiting, it would have taken the Space and
    // the flag would read N.
    h->keys.Type(" ");
    EXPECT_EQ(h->Run(), kScriptFinished);
    EXPECT_EQ(h->Text(20, 26, 32), "sets ALL, Tab toggles Access <->") << by_key;
    EXPECT_EQ(SetColumn(), "YNNNNNNNNNNN") << "the key after the notice is the screen's";
  }
}

// Normal (30) YES, key A ON and key 3 OFF: users 0, 2 and 4.
const Keys kMarkNormalAOn3Off = {"n", " ", kTab, "a", " ", "3", " ", " "};

// The Y in the question is the answer offered, at column 28 + 24 = 52 and in a colour of its own.
// The first run stops with the question open; the later ones replay the same keys and add the
// answer.
TEST_F(GlobalKeysTest, TheQuestionAnsweredNoChangesNothing) {
  Keys keys = kMarkNormalAOn3Off;
  keys.push_back(kCtrlP);
  RunInScreen(keys);
  EXPECT_EQ(h->Text(20, 28, 28), "   Process *ALL* users? Y   ");
  EXPECT_EQ(h->Foreground(20, 52), h->tev.palette[14]) << "the hint";
  EXPECT_EQ(h->Foreground(20, 30), h->tev.palette[15]);

  for (const std::string& answer : {std::string("n"), kEsc}) {
    Keys answered = keys;
    answered.push_back(answer);
    RunInScreen(answered);
    EXPECT_EQ(h->Text(19, 26, 32), "Space/Enter toggle settings, +/-") << "after " << answer;
    EXPECT_EQ(UserFileBytes(), user_file_before) << "after " << answer;
  }
}

TEST_F(GlobalKeysTest, OneLevelGetsKeyASetAndKey3ClearedAndNoOtherUserOrByteChanges) {
  // User 0 goes from 0x00000004 to 0x00000100 and user 2 loses only bit 2. User 4 has key A and
  // lacks key 3 already, so its value stays the same. Users 1 and 5 hold key 3 as well but are of
  // other levels and must keep it.
  const Bytes expected = UserFileWithKeys(
      {{0, (0x00000004 | kKeyA) & ~kKey3}, {2, 0xFFFFFFFF & ~kKey3}, {4, 0x00000100}});
  for (const std::string& yes : {std::string("y"), kEnter}) {
    // The pass before this one changed the file, so it is put back; otherwise Enter would be
    // tested on users who already have the new keys.
    WriteBytes(root() + "/USER.BBS", user_file_before);
    Keys keys = kMarkNormalAOn3Off;
    keys.insert(keys.end(), {kCtrlP, yes});
    RunInScreen(keys);
    EXPECT_EQ(h->Text(20, 28, 28), " Finished processing keys.  ");
    EXPECT_EQ(UserFileBytes(), expected);
    EXPECT_EQ(h->tev.rec.record.keys(), 0x00000100u) << "the current user loaded again";
  }
  // Run again, the same settings give the same file.
  Keys again = kMarkNormalAOn3Off;
  // The z ends the notice of the first run, and Ctrl-P with y then starts a second one without
  // marking anything again. Setting a set bit or clearing a clear one changes nothing, so the file
  // must come out equal.
  again.insert(again.end(), {kCtrlP, "y", "z", kCtrlP, "y"});
  RunInScreen(again);
  EXPECT_EQ(UserFileBytes(), expected);
}

TEST_F(GlobalKeysTest, TheCurrentUsersKeysRightOfTheBoxShowTheRun) {
  // Key W (bit 30) for Normal, the class of user 0, which is shown.
  RunInScreen({"n", " ", kTab, "w", " ", kCtrlP, "y"});
  // User 0 started with key 3 alone, so W is the one letter that appears here, and the sixteen
  // cells before it keep the dot, 0xF9 in code page 437.
  EXPECT_EQ(h->Text(11, 77, 1), "W");
  EXPECT_EQ(h->Foreground(11, 77), h->tev.palette[14]);
  EXPECT_EQ(h->Text(11, 61, 16), std::string(16, '\xF9'));
}

class TwoClassesOfOneLevelTest : public GlobalKeysTest {
 protected:
  // Member has level 30, the same as Normal. It is the thirteenth class, so its hot key also has
  // to scroll the list.
  TwoClassesOfOneLevelTest() { more_classes = {{30, 'M', "Member", 2}}; }
};

TEST_F(TwoClassesOfOneLevelTest, BothMarkedChangeTheLevelAsOneDoes) {
  const Bytes expected = UserFileWithKeys(
      {{0, (0x00000004 | kKeyA) & ~kKey3}, {2, 0xFFFFFFFF & ~kKey3}, {4, 0x00000100}});
  // Users carry a level and not a class, so marking either class, or both, must reach the same
  // three users and give the same file.
  for (const Keys& marks : {Keys{"n", " "}, Keys{"m", " "}, Keys{"n", " ", "m", " "}}) {
    WriteBytes(root() + "/USER.BBS", user_file_before);
    Keys keys = marks;
    keys.insert(keys.end(), {kTab, "a", " ", "3", " ", " ", kCtrlP, "y"});
    RunInScreen(keys);
    EXPECT_EQ(UserFileBytes(), expected) << marks.size();
  }
}

TEST_F(GlobalKeysTest, EscPutsTheRecordScreenBackAndOffersToSaveTheChanges) {
  // The config expected after saving: class 3, Normal, is YES and key 31, X, is OFF, which are the
  // settings the last case makes. The case that saves stands last because the cases share one
  // config file and its changes would be the starting point of any case after it.
  Bytes saved = config_before;
  PutWord(saved, off::kAccessSet + 2 * 3, 1);
  PutWord(saved, off::kKeyStates + 2 * 31, 2);
  struct Case {
    const char* name;
    Keys keys;    // up to Esc
    Keys answer;  // to the question, and the key that ends the saved notice
    Bytes saved;
  } cases[] = {
      {"no change: no question", {kEsc}, {}, config_before},
      {"a change, not saved", {" ", kEsc}, {"n"}, config_before},
      {"a change, saved", {"n", " ", kTab, "x", " ", " ", kEsc}, {"y", "z"}, saved},
  };
  for (const Case& c : cases) {
    RunInScreen(c.keys);
    // The first run ends at Esc, so the question, if there is one, is still on the screen. It must
    // be there exactly when the case lists an answer.
    EXPECT_EQ(h->Text(14, 31, 21) == " Save Configuration? ", !c.answer.empty()) << c.name;
    Keys keys = c.keys;
    keys.insert(keys.end(), c.answer.begin(), c.answer.end());
    // The second run replays the keys from the start with the answer added. The first run never
    // answered the question, so the file still holds the settings this case began with.
    RunInScreen(keys);
    EXPECT_EQ(ConfigBytes(), c.saved) << c.name;
    // The Global menu is open again on its first item, over the record screen.
    EXPECT_EQ(h->Text(4, 48, 1), "\xC2") << c.name;
    EXPECT_EQ(h->Background(5, 51), h->tev.palette.BackInput) << c.name;
    // The screen is copied before the next call draws the record screen over it, menu included.
    // That fresh drawing is what the copy is then compared with.
    const std::string text = TextGrid(h->screen()), attributes = AttributeGrid(h->screen());
    DrawWholeRecordScreen(h->tev);
    // The open menu covers part of the upper rows, so only what lies below it can match. Skipping
    // ten line ends leaves the text from row 11 on.
    const auto below_menu = [](const std::string& grid) {  // rows 11 to 25
      std::size_t at = 0;
      for (int row = 1; row <= 10; ++row) at = grid.find('\n', at) + 1;
      return grid.substr(at);
    };
    EXPECT_EQ(below_menu(text), below_menu(TextGrid(h->screen()))) << c.name;
    // Attributes are compared as well as text, since a leftover of the box or its shadow could
    // differ in colour alone.
    EXPECT_EQ(below_menu(attributes), below_menu(AttributeGrid(h->screen()))) << c.name;
  }
}

}  // namespace
}  // namespace tev::testing
