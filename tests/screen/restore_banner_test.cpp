#include <gtest/gtest.h>

#include "screen/record_screen.h"
#include "support/sample_state.h"
#include "support/screen_script.h"

namespace tev::testing {
namespace {

const std::string kMarker = "####";

TEST(RestoreBanner, DrawsTheBannerOverTheDescription) {
  struct Case {
    Scheme scheme;
    int foreground, background;
  };
  for (const Case& c : {Case{kMono, 0, 7}, Case{kColor1, 15, 4}, Case{kColor2, 15, 4}}) {
    Harness h;
    UseScheme(h, c.scheme);
    RestoreBanner(h.tev);
    const std::string line(53, '\xC4');
    EXPECT_EQ(h.Text(18, 3, 55), "\xDA" + line + "\xBF");
    EXPECT_EQ(h.Text(19, 3, 55), "\xB3       RESTORE USER MODE!  Space toggles tags.       \xB3");
    EXPECT_EQ(h.Text(20, 3, 55), "\xC0" + line + "\xD9");
    EXPECT_EQ(h.Foreground(19, 20), c.foreground);
    EXPECT_EQ(h.Background(19, 20), c.background);
  }
}

TEST(RestoreBanner, DimsTheCommandsThatRestoreModeTurnsOff) {
  struct Case {
    Scheme scheme;
    int foreground, background;
  };
  for (const Case& c : {Case{kMono, 7, 0}, Case{kColor1, 7, 1}, Case{kColor2, 0, 7}}) {
    Harness h;
    UseScheme(h, c.scheme);
    h.screen().SetColours(14, 1);
    h.screen().PrintAt(22, 39, "Goto");
    RestoreBanner(h.tev);
    EXPECT_TRUE(h.tev.CommandsDimmed);
    EXPECT_EQ(h.Text(22, 3, 35), "Access ARea Comp Del Edit EXp Flags");
    EXPECT_EQ(h.Text(22, 44, 4), "Help");
    EXPECT_EQ(h.Text(22, 54, 4), "Keys");
    EXPECT_EQ(h.Text(23, 3, 4), "Lang");
    EXPECT_EQ(h.Text(23, 13, 16), "Nulls Perm PWord");
    EXPECT_EQ(h.Text(23, 37, 8), "Tran Vid");
    for (auto [row, column] : {std::pair{22, 3}, {22, 57}, {23, 6}, {23, 28}, {23, 44}}) {
      EXPECT_EQ(h.Foreground(row, column), c.foreground) << row << "," << column;
      EXPECT_EQ(h.Background(row, column), c.background) << row << "," << column;
    }
    EXPECT_EQ(h.Foreground(22, 39), 14);  // Goto keeps its colours
  }
}

TEST(RestoreBanner, DimsOnceUntilTheCommandLineIsRedrawn) {
  Harness h;
  UseScheme(h, kColor1);
  RestoreBanner(h.tev);
  // The marker overwrites "Acce"; if the second call dimmed again, it would print the word back
  // over it.
  h.screen().PrintAt(22, 3, kMarker);
  RestoreBanner(h.tev);
  EXPECT_EQ(h.Text(22, 3, 4), kMarker);

  h.tev.CommandsDimmed = false;  // as the help screen leaves it
  RestoreBanner(h.tev);
  EXPECT_EQ(h.Text(22, 3, 4), "Acce");
}

// In restore mode every full redraw of the record screen shows the command
// words dimmed, however often it happens.
TEST(RestoreBanner, EveryFullRedrawInRestoreModeDimsTheCommandsAgain) {
  Harness h;
  FillSampleState(h.tev, kColor1);
  h.tev.rec.RestoreMode = true;
  for (int redraw = 0; redraw < 2; ++redraw) {
    DrawWholeRecordScreen(h.tev);
    EXPECT_EQ(h.Foreground(22, 3), 7) << "redraw " << redraw;    // "Access", dimmed
    EXPECT_EQ(h.Foreground(22, 40), 14) << "redraw " << redraw;  // "Goto" stays
  }
}

}  // namespace
}  // namespace tev::testing
