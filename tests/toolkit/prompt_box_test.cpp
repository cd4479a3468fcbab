/*
 * Checks the small message box, which either asks a yes-or-no question or announces work in
 * progress. The kind passed to PromptBox decides the text and the behaviour: questions wait for an
 * answer key, progress kinds draw and return kNone without reading the keyboard. After the answer
 * some questions restore the record screen and others leave the box standing for the caller. The
 * box covers rows 13 to 15 and columns 29 to 55, with 23 characters of text starting at column 31.
 */
#include <gtest/gtest.h>

#include "support/screen_script.h"
#include "toolkit/boxes.h"

namespace tev::testing {
namespace {

// Enter counts as yes, Esc gives its own answer, and letters work in both cases. Script types
// plain entries byte by byte, so "x 1" is three ignored keys and "q\r" is an ignored key followed
// by Enter.
TEST(PromptBox, QuestionIgnoresOtherKeysUntilAnAnswer) {
  struct Case {
    Keys keys;
    PromptAnswer answer;
  };
  using A = PromptAnswer;
  for (const Case& c :
       {Case{{ExtendedKey(scan::kF1), ExtendedKey(scan::kUp), "x 1", "y"}, A::kYes},
        Case{{"Y"}, A::kYes}, Case{{"q\r"}, A::kYes}, Case{{"n"}, A::kNo}, Case{{"N"}, A::kNo},
        Case{{ExtendedKey(scan::kDown), "\x1B"}, A::kEscape}}) {
    Harness h;
    UseScheme(h, kColor1);
    Script(h, c.keys);
    h.keys.Type("z");  // must stay unread
    EXPECT_EQ(PromptBox(h.tev, PromptKind::kSaveConfiguration), c.answer);
    // The extra key is still queued, so the box stopped reading at the answer.
    EXPECT_FALSE(h.keys.Empty());
  }
}

// A progress box must neither wait for a key nor leave its drawing unshown, since the caller goes
// straight on with its work.
TEST(PromptBox, ProgressKindsReturnAtOnceWithTheBoxDrawn) {
  struct Case {
    PromptKind kind;
    std::string text;
  };
  using K = PromptKind;
  for (const Case& c : {Case{K::kGoTo, " Go to Record#:        "},
                        Case{K::kPackingLastRead, "   Packing LR Ptrs |   "},
                        Case{K::kPackingUserFile, "  Packing User File |  "},
                        Case{K::kSearching, "   Searching:          "},
                        Case{K::kSorting, "   Sorting USer File   "},
                        Case{K::kUniqueSlot, " Getting Unique LR Ptr "},
                        Case{K::kSavingSorted, " Saving Sorted File... "}}) {
    Harness h;  // no keys: reading one would end the test
    UseScheme(h, kColor1);
    EXPECT_EQ(PromptBox(h.tev, c.kind), PromptAnswer::kNone) << c.text;
    // Border, blank, 23 characters, blank and border make up the 27 cells.
    EXPECT_EQ(h.Text(14, 29, 27), "\xB3 " + c.text + " \xB3") << c.text;
    // Long work follows without a key read: the box must be shown already.
    EXPECT_EQ(h.display.Shows(), 1) << c.text;
    EXPECT_FALSE(h.screen().Dirty()) << c.text;
  }
}

// The columns follow from the texts: the bar has offset 19 in the first and 20 in the second,
// counted from column 31, which gives 50 and 51. A change to the wording moves the cell.
TEST(PromptBox, SpinnerCellsOfThePackingKinds) {
  Harness h;
  UseScheme(h, kColor1);
  PromptBox(h.tev, PromptKind::kPackingLastRead);
  EXPECT_EQ(h.Text(14, 50, 1), "|");
  PromptBox(h.tev, PromptKind::kPackingUserFile);
  EXPECT_EQ(h.Text(14, 51, 1), "|");
}

// The Y is the only highlighted letter, and its column is 31 plus its offset in the text: 21 gives
// 52 for the append question. The cell before it is checked too, so a highlight that starts early
// is noticed.
TEST(PromptBox, QuestionTextsAndHighlight) {
  struct Case {
    PromptKind kind;
    std::string text;
    int highlight_column;
  };
  using K = PromptKind;
  for (const Case& c : {Case{K::kAppend, " Append New Record?  Y ", 52},
                        Case{K::kSaveConfiguration, " Save Configuration? Y ", 52},
                        Case{K::kMoveTagged, " Move Tagged Users?  Y ", 52},
                        Case{K::kPackUserFile, "   Pack User File? Y   ", 50},
                        Case{K::kRestoreUsers, "  Restore User(s)?  Y  ", 51}}) {
    Harness h;
    UseScheme(h, kColor1);
    // True means the question was still waiting when the keys ran out, so the box is on the screen
    // to be read.
    EXPECT_TRUE(RunUntilKeysRunOut([&] { PromptBox(h.tev, c.kind); }));
    EXPECT_EQ(h.Text(14, 31, 23), c.text) << c.text;
    EXPECT_EQ(h.Foreground(14, c.highlight_column - 1), 15) << c.text;
    EXPECT_EQ(h.Foreground(14, c.highlight_column), 14) << c.text;
    EXPECT_EQ(h.Text(14, c.highlight_column, 1), "Y") << c.text;
  }
}

// These three kinds clean up after themselves. The answer is no, so the restoring does not depend
// on a yes.
TEST(PromptBox, AppendConfigurationAndMoveRedrawTheRecordScreen) {
  for (PromptKind kind :
       {PromptKind::kAppend, PromptKind::kSaveConfiguration, PromptKind::kMoveTagged}) {
    OnRecordScreen s(kColor2);
    s.h.keys.Type("n");
    PromptBox(s.h.tev, kind);
    s.ExpectRecordScreenBack();
  }
}

// After these two questions the box stays, and whoever asked has to remove it or draw over it.
TEST(PromptBox, PackAndRestoreLeaveTheBoxForTheCaller) {
  for (auto [kind, highlight_column] :
       {std::pair{PromptKind::kPackUserFile, 50}, {PromptKind::kRestoreUsers, 51}}) {
    OnRecordScreen s(kColor2);
    s.h.keys.Type("y");
    EXPECT_EQ(PromptBox(s.h.tev, kind), PromptAnswer::kYes);
    EXPECT_EQ(s.h.Text(13, 29, 1), "\xDA") << highlight_column;
    EXPECT_EQ(s.h.Text(14, highlight_column, 1), "Y") << highlight_column;
  }
}

TEST(PromptBox, FrameShadowAndColoursPerScheme) {
  struct Case {
    Scheme scheme;
    int text_foreground, text_background;
    std::string corner;
  };
  for (const Case& c :
       {Case{kMono, 7, 0, " "}, Case{kColor1, 15, 4, "\xDC"}, Case{kColor2, 15, 4, "\xDC"}}) {
    Harness h;
    UseScheme(h, c.scheme);
    const Palette& p = h.tev.palette;
    // A progress kind is used because it returns without a key and leaves the box in place.
    PromptBox(h.tev, PromptKind::kSearching);
    // The extra cell in column 56 is the upper end of the shadow, a lower half block in the colour
    // schemes and a blank in kMono.
    EXPECT_EQ(h.Text(13, 29, 28), "\xDA" + std::string(25, '\xC4') + "\xBF" + c.corner);
    EXPECT_EQ(h.Text(15, 29, 28), "\xC0" + std::string(25, '\xC4') + "\xD9\xDB");
    EXPECT_EQ(h.Text(14, 56, 1), "\xDB");
    // The shadow is as wide as the box but one column to the right, from 30 to 56, so the cells 29
    // and 57 stay blank.
    EXPECT_EQ(h.Text(16, 29, 29), " " + std::string(27, '\xDF') + " ");
    EXPECT_EQ(h.Foreground(13, 29), p.MenuText);
    EXPECT_EQ(h.Background(13, 29), p.BackMenu);
    EXPECT_EQ(h.Foreground(14, 31), c.text_foreground);
    EXPECT_EQ(h.Background(14, 31), c.text_background);
    EXPECT_EQ(h.Foreground(16, 30), p[8]);
    EXPECT_EQ(h.Background(16, 30), p.BackScreen);
  }
}

// A value that matches no kind must return at once, without a box and without waiting for a key,
// as none is queued.
TEST(PromptBox, UnknownKindDrawsNothing) {
  Harness h;
  UseScheme(h, kColor1);
  EXPECT_EQ(PromptBox(h.tev, static_cast<PromptKind>('x')), PromptAnswer::kNone);
  EXPECT_EQ(h.Text(13, 29, 27), std::string(27, ' '));
}

}  // namespace
}  // namespace tev::testing
