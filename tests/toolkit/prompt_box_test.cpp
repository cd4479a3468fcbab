#include <gtest/gtest.h>

#include "toolkit/boxes.h"
#include "toolkit/toolkit_support.h"

namespace tev::testing {
namespace {

TEST(PromptBox, QuestionIgnoresOtherKeysUntilAnAnswer) {
  struct Case {
    Keys keys;
    std::string answer;
  };
  for (const Case& c : {Case{{ExtendedKey(scan::kF1), ExtendedKey(scan::kUp), "x 1", "y"}, "Y"},
                        Case{{"Y"}, "Y"}, Case{{"q\r"}, "Y"}, Case{{"n"}, "N"}, Case{{"N"}, "N"},
                        Case{{ExtendedKey(scan::kDown), "\x1B"}, "E"}}) {
    Harness h;
    UseScheme(h, kColor1);
    Script(h, c.keys);
    h.keys.Type("z");  // must stay unread
    EXPECT_EQ(PromptBox(h.tev, "C"), c.answer);
    EXPECT_FALSE(h.keys.Empty());
  }
}

TEST(PromptBox, ProgressKindsReturnAtOnceWithTheBoxDrawn) {
  struct Case {
    const char* kind;
    std::string text;
  };
  for (const Case& c : {Case{"G", " Go to Record#:        "}, Case{"L", "   Packing LR Ptrs |   "},
                        Case{"p", "  Packing User File |  "}, Case{"S", "   Searching:          "},
                        Case{"s", "   Sorting USer File   "}, Case{"U", " Getting Unique LR Ptr "},
                        Case{"V", " Saving Sorted File... "}}) {
    Harness h;  // no keys: reading one would end the test
    UseScheme(h, kColor1);
    EXPECT_EQ(PromptBox(h.tev, c.kind), "") << c.kind;
    EXPECT_EQ(h.Text(14, 29, 27), "\xB3 " + c.text + " \xB3") << c.kind;
    // Long work follows without a key read: the box must be shown already.
    EXPECT_EQ(h.display.Shows(), 1) << c.kind;
    EXPECT_FALSE(h.screen().Dirty()) << c.kind;
  }
}

TEST(PromptBox, SpinnerCellsOfThePackingKinds) {
  Harness h;
  UseScheme(h, kColor1);
  PromptBox(h.tev, "L");
  EXPECT_EQ(h.Text(14, 50, 1), "|");
  PromptBox(h.tev, "p");
  EXPECT_EQ(h.Text(14, 51, 1), "|");
}

TEST(PromptBox, QuestionTextsAndHighlight) {
  struct Case {
    const char* kind;
    std::string text;
    int highlight_column;
  };
  for (const Case& c :
       {Case{"A", " Append New Record?  Y ", 52}, Case{"C", " Save Configuration? Y ", 52},
        Case{"M", " Move Tagged Users?  Y ", 52}, Case{"P", "   Pack User File? Y   ", 50},
        Case{"R", "  Restore User(s)?  Y  ", 51}}) {
    Harness h;
    UseScheme(h, kColor1);
    EXPECT_TRUE(RunUntilKeysRunOut([&] { PromptBox(h.tev, c.kind); }));
    EXPECT_EQ(h.Text(14, 31, 23), c.text) << c.kind;
    EXPECT_EQ(h.Foreground(14, c.highlight_column - 1), 15) << c.kind;
    EXPECT_EQ(h.Foreground(14, c.highlight_column), 14) << c.kind;
    EXPECT_EQ(h.Text(14, c.highlight_column, 1), "Y") << c.kind;
  }
}

TEST(PromptBox, AppendConfigurationAndMoveRedrawTheRecordScreen) {
  for (const char* kind : {"A", "C", "M"}) {
    OnRecordScreen s(kColor2);
    s.h.keys.Type("n");
    PromptBox(s.h.tev, kind);
    s.ExpectRecordScreenBack();
  }
}

TEST(PromptBox, PackAndRestoreLeaveTheBoxForTheCaller) {
  for (auto [kind, highlight_column] : {std::pair{"P", 50}, {"R", 51}}) {
    OnRecordScreen s(kColor2);
    s.h.keys.Type("y");
    EXPECT_EQ(PromptBox(s.h.tev, kind), "Y");
    EXPECT_EQ(s.h.Text(13, 29, 1), "\xDA") << kind;
    EXPECT_EQ(s.h.Text(14, highlight_column, 1), "Y") << kind;
  }
}

TEST(PromptBox, FrameShadowAndColoursPerScheme) {
  struct Case {
    int scheme;
    int text_foreground, text_background;
    std::string corner;
  };
  for (const Case& c :
       {Case{kMono, 7, 0, " "}, Case{kColor1, 15, 4, "\xDC"}, Case{kColor2, 15, 4, "\xDC"}}) {
    Harness h;
    UseScheme(h, c.scheme);
    const Palette& p = h.tev.palette;
    PromptBox(h.tev, "S");
    EXPECT_EQ(h.Text(13, 29, 28), "\xDA" + std::string(25, '\xC4') + "\xBF" + c.corner);
    EXPECT_EQ(h.Text(15, 29, 28), "\xC0" + std::string(25, '\xC4') + "\xD9\xDB");
    EXPECT_EQ(h.Text(14, 56, 1), "\xDB");
    EXPECT_EQ(h.Text(16, 29, 29), " " + std::string(27, '\xDF') + " ");
    EXPECT_EQ(h.Foreground(13, 29), p.MenuText);
    EXPECT_EQ(h.Background(13, 29), p.BackMenu);
    EXPECT_EQ(h.Foreground(14, 31), c.text_foreground);
    EXPECT_EQ(h.Background(14, 31), c.text_background);
    EXPECT_EQ(h.Foreground(16, 30), p[8]);
    EXPECT_EQ(h.Background(16, 30), p.BackScreen);
  }
}

TEST(PromptBox, UnknownKindDrawsNothing) {
  Harness h;
  UseScheme(h, kColor1);
  EXPECT_EQ(PromptBox(h.tev, "x"), "");
  EXPECT_EQ(h.Text(13, 29, 27), std::string(27, ' '));
}

}  // namespace
}  // namespace tev::testing
