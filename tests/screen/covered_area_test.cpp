// Boxes, lists and screens opened over the record screen and closed again
// without a change: every cell comes back as start-up drew it, in its own
// colours, the cells that only the record screen's clear paints included.
#include "screen/covered_area.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/command_test_fixture.h"
#include "support/golden_screen.h"
#include "support/key_names.h"

namespace tev::testing {
namespace {

const char* SchemeName(Scheme scheme) {
  return scheme == kMono ? "mono" : scheme == kColor1 ? "color1" : "color2";
}

class CoveredAreaTest : public CommandTest {
 protected:
  // The start-up screen of the user in the scheme, as text and colours.
  void StartUp(Scheme scheme, bool with_help) {
    WriteTree(builder::SampleUser(1), {scheme, 0, false});
    if (with_help) WriteBytes(root + "/TEV.HLP", "Keys\r\nMore keys\r\n");
    Run({});
    text = TextGrid(h->screen());
    attributes = AttributeGrid(h->screen());
  }
  void ExpectStartUpScreen() const {
    EXPECT_EQ(TextGrid(h->screen()), text);
    EXPECT_EQ(AttributeGrid(h->screen()), attributes);
  }
  std::string text, attributes;
};

// The two closes that left cells in the box's colours: the message for a
// missing help file over the description area, and the flag block.
TEST_F(CoveredAreaTest, HelpMessageAndFlagsCloseAsTheGoldenScreens) {
  struct Case {
    std::string name;
    Keys open, close;
    int row, column;
    std::string shown;  // while open: the box's corner, a flag label
  } cases[] = {
      {"help_missing", {kF1}, {kEsc}, 18, 2, "\xDA\xC4\xC4"},
      {"flags", {"F"}, {kEsc}, 18, 61, "BadLg:"},
  };
  for (Scheme scheme : {kMono, kColor1, kColor2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name + " in " + SchemeName(scheme));
      StartUp(scheme, false);
      Run(c.open);
      EXPECT_EQ(h->Text(c.row, c.column, static_cast<int>(c.shown.size())), c.shown);
      Keys keys = c.open;
      keys.insert(keys.end(), c.close.begin(), c.close.end());
      Run(keys);
      ExpectStartUpScreen();
      ExpectScreenMatchesGolden(
          h->screen(), std::string("screen/golden/closed_") + c.name + "_" + SchemeName(scheme));
    }
  }
}

TEST_F(CoveredAreaTest, EveryBoxClosedWithoutAChangeLeavesTheRecordScreen) {
  const Keys cases[] = {
      {kF1, kEsc},
      {"F", kDown, kRight, kDown, kEsc},
      {"K", kRight, kEsc},
      {"A", kDown, kEsc},
      {"C", kEsc},
      {"H", kEsc},
      {"L", kEsc},
      {"T", kDown, kEsc},
      {"V", kEsc},
      {"R", kDown, kEsc},
      {"X", kEsc},
      {"W", kEnter},
      {"N", kEnter},
      {"E", kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kRight, kRight, kHome, kEsc},
      {"G", kEsc},
      {"S", kEsc},
      {kEsc, kEsc},
      {kEsc, "C", kEsc, kEsc},
      {kIns, "N"},
      {kAltA, kAltA},
  };
  for (Scheme scheme : {kMono, kColor1, kColor2}) {
    StartUp(scheme, true);
    for (const Keys& keys : cases) {
      SCOPED_TRACE(keys[0] + " in " + SchemeName(scheme));
      Run(keys);
      ExpectStartUpScreen();
    }
  }
}

}  // namespace
}  // namespace tev::testing
