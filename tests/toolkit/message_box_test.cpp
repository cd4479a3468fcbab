/*
 * Checks the message box that covers the record screen's description area, from row 17 to its
 * shadow on row 21. MessageBox draws, waits for a key or a time limit, returns the key and puts
 * the description back; OpenLogNameBox only draws, and CloseMessageBox only redraws. The fixture
 * supplies known description lines to compare with after closing. To see an open box, the tests
 * let the keys run out before its time limit.
 */
#include <gtest/gtest.h>

#include "support/record_frame_text.h"
#include "support/screen_script.h"
#include "toolkit/boxes.h"

namespace tev::testing {
namespace {

// Runs through the alphabet again and again, so a text shifted or cut at the wrong place differs
// from the expected one, which a row of equal letters would not show.
std::string Letters(std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

class MessageBoxTest : public ::testing::Test {
 protected:
  MessageBoxTest() {
    UseScheme(h, kColor1);
    // Each line has the full 55 characters and its own digit, so swapped or missing lines are
    // noticed.
    h.tev.rec.DescriptionLines = {std::string(55, '1'), std::string(55, '2'), std::string(55, '3')};
  }
  // Compares the four parts a box overwrites: the frame piece on row 17, the lines on 18 to 20
  // with a blank on both sides, and the rule on 21.
  void ExpectDescriptionArea() {
    EXPECT_EQ(h.Text(17, 23, 16), RecordFrameText(17, 23, 16));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(h.Text(18 + i, 2, 57), " " + h.tev.rec.DescriptionLines[i] + " ");
    }
    EXPECT_EQ(h.Text(21, 3, 56), std::string(56, '\xC4'));
  }
  Harness h;
};

struct FitCase {
  const char* name;
  std::string text;
  // What the 52 text columns have to show, padding included.
  std::string fitted;
};

void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.name;
}

// Joins the fixture with WithParamInterface, since TestWithParam would bring in a second
// testing::Test base.
class MessageFitting : public MessageBoxTest, public ::testing::WithParamInterface<FitCase> {};

const std::string kPath =
    "C:\\MAXIMUS\\SYSTEM\\LOGFILES\\ARCHIVE\\NODE0001\\OLDLOGS\\PURGE\\TEVPURGE.LOG";

// Short texts are centred and an odd blank goes to the right: 49 letters leave 3, one before and
// two after. A text over 52 that holds a separator, either slash, loses everything up to the last
// one; what remains is centred, or cut at 52 if still too long. "C:\TEV.CFG saved!" has only 17
// characters and keeps its path.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageFitting,
    ::testing::Values(FitCase{"Exactly52Unchanged", Letters(52), Letters(52)},
                      FitCase{"Length51", Letters(51), Letters(51) + " "},
                      FitCase{"Length49", Letters(49), " " + Letters(49) + "  "},
                      FitCase{"Length47", Letters(47), "  " + Letters(47) + "   "},
                      FitCase{"Empty", "", std::string(52, ' ')},
                      FitCase{"LongPathShowsItsFileName", kPath,
                              std::string(20, ' ') + "TEVPURGE.LOG" + std::string(20, ' ')},
                      FitCase{"LongFileNameCut", "C:\\" + Letters(60), Letters(52)},
                      FitCase{
                          "LongUnixPathKeepsItsFileNameAndTheEnd",
                          "/srv/bbs/maximus/system/configuration/TEV.HLP file not found!",
                          std::string(14, ' ') + "TEV.HLP file not found!" + std::string(15, ' ')},
                      FitCase{"LastOfEitherSeparator",
                              "C:\\MAXIMUS\\SYSTEM/LOGFILES/ARCHIVE\\NODE0001/TEVPURGE.LOG saved!",
                              std::string(16, ' ') + "TEVPURGE.LOG saved!" + std::string(17, ' ')},
                      FitCase{"ShortPathKept", "C:\\TEV.CFG saved!",
                              std::string(17, ' ') + "C:\\TEV.CFG saved!" + std::string(18, ' ')},
                      FitCase{"LongTextWithoutBackslashCut", Letters(60), Letters(52)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_P(MessageFitting, FitsTheTextTo52Columns) {
  ASSERT_EQ(kPath.size(), 70u);
  // The pause is shorter than the time limit, so the keys run out while the box is still on the
  // screen.
  h.keys.Pause(100);
  RunUntilKeysRunOut([&] { MessageBox(h.tev, GetParam().text, Alert::kSilent, Timed{2}); });
  EXPECT_EQ(h.Text(19, 2, 57), "\xB3 " + GetParam().fitted + " \xB3\xDB");
}

TEST_F(MessageBoxTest, LogNameFormDrawsAndReturnsWithoutWaiting) {
  OpenLogNameBox(h.tev);  // no keys: reading one would end the test
  EXPECT_EQ(h.Text(17, 23, 16), "\xB4Log File Name:\xC3");
  EXPECT_EQ(h.Text(18, 2, 57), "\xDA" + std::string(54, '\xC4') + "\xBF\xDC");
  EXPECT_EQ(h.Text(20, 2, 57), "\xC0" + std::string(54, '\xC4') + "\xD9\xDB");
  EXPECT_EQ(h.Text(19, 2, 57), "\xB3 " + std::string(52, ' ') + " \xB3\xDB");
  EXPECT_EQ(h.Text(21, 2, 58), " " + std::string(56, '\xDF') + " ");
  // Output has to reach the display before its bells are counted; otherwise 0 would prove nothing.
  h.console.Flush();
  EXPECT_EQ(h.display.Bells(), 0);
}

TEST_F(MessageBoxTest, BoxColours) {
  OpenLogNameBox(h.tev);
  const Palette& p = h.tev.palette;
  EXPECT_EQ(h.Foreground(17, 23), p.LabelText);
  EXPECT_EQ(h.Foreground(18, 2), p.MenuText);
  EXPECT_EQ(h.Background(18, 2), p.BackMenu);
  EXPECT_EQ(h.Foreground(18, 58), p[8]);
  // The shadow's top corner stands on colour 1, its bottom edge on the screen background.
  EXPECT_EQ(h.Background(18, 58), p[1]);
  EXPECT_EQ(h.Foreground(19, 4), p[15]);
  EXPECT_EQ(h.Background(19, 4), p.BackInput);
  EXPECT_EQ(h.Foreground(21, 3), p[8]);
  EXPECT_EQ(h.Background(21, 3), p.BackScreen);
}

TEST_F(MessageBoxTest, MonoTextOnScreenBackgroundWithoutCorner) {
  UseScheme(h, kMono);
  OpenLogNameBox(h.tev);
  EXPECT_EQ(h.Text(18, 58, 1), " ");
  EXPECT_EQ(h.Foreground(19, 4), 15);
  EXPECT_EQ(h.Background(19, 4), 0);
}

TEST_F(MessageBoxTest, TimedBoxGivesTheKeyAndRestoresTheDescription) {
  // The key comes after one second of three, and is returned in upper case.
  h.keys.Pause(1000);
  h.keys.Type("q");
  EXPECT_EQ(MessageBox(h.tev, "Done!", Alert::kSilent, Timed{3}), "Q");
  ExpectDescriptionArea();
}

TEST_F(MessageBoxTest, TimeOutLeavesAnEmptyText) {
  // Half a second past the limit of 2, so the box closes first and the q stays in the queue.
  h.keys.Pause(2500);
  h.keys.Type("q");
  EXPECT_EQ(MessageBox(h.tev, "Saved!", Alert::kSilent, Timed{2}), "");
  EXPECT_FALSE(h.keys.Empty());
  ExpectDescriptionArea();
}

TEST_F(MessageBoxTest, ShowsTheMessageWhileWaiting) {
  h.keys.Pause(100);
  RunUntilKeysRunOut([&] { MessageBox(h.tev, "Saved!", Alert::kSilent, Timed{2}); });
  // A plain message has a line here, where the log name form shows its label.
  EXPECT_EQ(h.Text(17, 23, 15), std::string(15, '\xC4'));
  EXPECT_EQ(h.Text(19, 4, 52), std::string(23, ' ') + "Saved!" + std::string(23, ' '));
}

TEST_F(MessageBoxTest, RingsOnlyWithAlertAndSoundOn) {
  struct Case {
    Alert alert;
    char alert_char;
    int bells;
  };
  for (const Case& c :
       {Case{Alert::kRing, kBell, 1}, Case{Alert::kSilent, kBell, 0}, Case{Alert::kRing, ' ', 0}}) {
    // A new harness for each case, so that the bell count starts from zero.
    Harness fresh;
    UseScheme(fresh, kColor1);
    fresh.tev.config.AlertChar = c.alert_char;
    fresh.keys.Type("x");
    MessageBox(fresh.tev, "Warning", c.alert, Timed{3});
    fresh.console.Flush();
    EXPECT_EQ(fresh.display.Bells(), c.bells)
        << static_cast<int>(c.alert) << " " << int{c.alert_char};
  }
}

TEST_F(MessageBoxTest, ClosingOnlyRedrawsTheDescription) {
  // Just right of the box's shadow, which ends at column 58, so a redraw that reaches too far
  // would erase it.
  h.screen().PrintAt(19, 60, "####");
  CloseMessageBox(h.tev);
  ExpectDescriptionArea();
  EXPECT_EQ(h.Text(19, 60, 4), "####");
  h.console.Flush();
  EXPECT_EQ(h.display.Bells(), 0);
}

TEST(MessageBox, RestoresTheDescriptionAreaAsTheRecordScreenShowsIt) {
  for (Scheme scheme : {kMono, kColor1, kColor2}) {
    OnRecordScreen s(scheme);
    s.h.keys.Type("x");
    MessageBox(s.h.tev, "Record deleted", Alert::kRing, Timed{3});
    s.ExpectRecordScreenBack();
  }
}

TEST(MessageBox, PutsTheRestoreBannerBackInRestoreMode) {
  for (Scheme scheme : {kMono, kColor1, kColor2}) {
    OnRecordScreen s(scheme, [](Tev& tev) { tev.rec.RestoreMode = true; });
    // Without the banner at the start, the comparison afterwards would not test its return.
    ASSERT_EQ(s.h.Text(19, 11, 18), "RESTORE USER MODE!");
    s.h.keys.Type("x");
    MessageBox(s.h.tev, "Record restored", Alert::kSilent, Timed{3});
    s.ExpectRecordScreenBack();
  }
}

TEST_F(MessageBoxTest, DescriptionColours) {
  struct Case {
    Scheme scheme;
    int line_background;
  };
  for (const Case& c : {Case{kMono, 0}, Case{kColor1, 1}, Case{kColor2, 0}}) {
    // Changing the scheme on the same harness is enough, as closing redraws the area in the new
    // colours.
    UseScheme(h, c.scheme);
    CloseMessageBox(h.tev);
    const Palette& p = h.tev.palette;
    EXPECT_EQ(h.Foreground(18, 3), p[13]);
    EXPECT_EQ(h.Background(18, 3), c.line_background);
    // The blanks beside the lines stand on the values' background, as the
    // record screen's clear leaves them.
    EXPECT_EQ(h.Background(18, 2), c.line_background);
    EXPECT_EQ(h.Background(18, 58), c.line_background);
    EXPECT_EQ(h.Foreground(21, 3), p.LabelText);
  }
}

}  // namespace
}  // namespace tev::testing
