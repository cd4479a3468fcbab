/*
 * Shows NoticeBox and QuestionBox over a drawn record screen and checks their layout, bell, answer
 * and clean-up. Layout is examined by letting the script run dry, which leaves the open box on the
 * screen. The other route scripts a closing key, checks the returned value and then expects the
 * record screen back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_script.h"
#include "toolkit/box_drawing.h"
#include "toolkit/boxes.h"

namespace tev::testing {
namespace {

const std::string kTop = "\xDA", kBar = "\xB3", kBottom = "\xC0";

// The inside is the longest line plus a blank at either end: 55 characters give 57 columns,
// between borders at 11 and 69.
TEST(NoticeBox, CentresItsLinesInABoxAsWideAsTheLongest) {
  const struct {
    std::vector<std::string> lines;
    int left, right;  // the box's outer columns
  } cases[] = {
      {{"Changed on disk meanwhile too, written with your value:", "accessLevel"}, 11, 69},
      {{std::string(74, 'x'), "", "last"}, 1, 78},
      {{"short"}, 36, 44},
  };
  for (const auto& c : cases) {
    OnRecordScreen s(kColor1);
    Harness& h = s.h;
    // No key is scripted, so a true result also proves that the box was still waiting.
    ASSERT_TRUE(RunUntilKeysRunOut([&] { NoticeBox(h.tev, c.lines); }));
    const int inside = c.right - c.left - 1;
    const int bottom = 18 + static_cast<int>(c.lines.size());
    EXPECT_EQ(h.Text(17, c.left, inside + 2), kTop + Rule(inside) + "\xBF") << c.lines[0];
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const std::string& line = c.lines[i];
      // For "accessLevel" in 57 columns this is (57 - 2 - 11) / 2 = 22, plus the margin blank. The
      // subtraction cannot wrap, as the inside is at least two wider than its longest line. An
      // empty line becomes a row of blanks.
      const std::size_t lead = (static_cast<std::size_t>(inside) - 2 - line.size()) / 2;
      std::string shown = std::string(lead + 1, ' ') + line;
      shown.resize(static_cast<std::size_t>(inside), ' ');
      EXPECT_EQ(h.Text(18 + static_cast<int>(i), c.left, inside + 2), kBar + shown + kBar) << line;
      EXPECT_EQ(h.Foreground(18 + static_cast<int>(i), c.left + 2), h.tev.palette[15]);
      EXPECT_EQ(h.Background(18 + static_cast<int>(i), c.left + 2), h.tev.palette.BackInput);
    }
    EXPECT_EQ(h.Text(bottom, c.left, 1), kBottom);
    EXPECT_EQ(h.Text(bottom + 1, c.left + 1, inside + 2), std::string(inside + 2, '\xDF'))
        << "the shadow";
    EXPECT_EQ(h.display.Bells(), 1);
  }
}

// Unlike the timed message box, this one takes no limit, and it returns the key in upper case.
TEST(NoticeBox, AKeyClosesItAndIsHandedBack) {
  OnRecordScreen s(kColor2);
  s.h.keys.Pause(5000);
  s.h.keys.Type("u");
  EXPECT_EQ(NoticeBox(s.h.tev, {"one", "two"}), "U") << "it waits for the key, however long";
  s.ExpectRecordScreenBack();
}

TEST(NoticeBox, RingsOnlyWithTheSoundOn) {
  OnRecordScreen s(kMono);
  s.h.tev.config.AlertChar = ' ';
  s.h.keys.Type("x");
  NoticeBox(s.h.tev, {"quiet"});
  EXPECT_EQ(s.h.display.Bells(), 0);
}

// F1 and "x" are passed over until "y" arrives. Enter counts as yes, and Esc is reported
// separately from no, so callers can tell leaving from declining.
TEST(QuestionBox, AnswersAsThePromptBoxesDo) {
  const struct {
    Keys keys;
    PromptAnswer answer;
  } cases[] = {
      {{ExtendedKey(scan::kF1), "x", "y"}, PromptAnswer::kYes},
      {{"\r"}, PromptAnswer::kYes},
      {{"n"}, PromptAnswer::kNo},
      {{"\x1B"}, PromptAnswer::kEscape},
  };
  for (const auto& c : cases) {
    OnRecordScreen s(kColor1);
    Script(s.h, c.keys);
    EXPECT_EQ(QuestionBox(s.h.tev, {"User is on-line.", "Change anyway?"}), c.answer);
    s.ExpectRecordScreenBack();
  }
}

}  // namespace
}  // namespace tev::testing
