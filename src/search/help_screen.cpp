#include "search/help_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "toolkit/box_drawing.h"
#include "toolkit/boxes.h"

namespace tev {

namespace {

constexpr std::size_t kShownLines = 21;  // rows 4-24, below the header
constexpr std::size_t kLineWidth = 80;
constexpr char kEsc[] = "\x1B";

void DrawHeader(Tev& tev) {
  Screen& s = tev.screen;
  const Palette& p = tev.palette;
  const std::string line = Rule(78);
  s.SetColours(p.BrightText, p.BackScreen);
  s.PrintAt(1, 1, kTopLeft + line + kTopRight);
  s.PrintAt(2, 1, kVertical + std::string("  "));
  s.SetColours(p.LabelText, p.BackScreen);
  s.Print(std::string("TEV Tevaros User eDitor ") + kVersionText + " \xF9 ");
  s.SetColours(p[15], p.BackScreen);
  s.Print("HELP SCREEN");
  s.SetColours(p.LabelText, p.BackScreen);
  s.Print(" \xF9  Press Escape to Exit Help  ");
  s.SetColours(p.BrightText, p.BackScreen);
  s.Print(kVertical);
  s.PrintAt(3, 1, kBottomLeft + line + kBottomRight);
}

// Each line fills its row exactly: longer ones are cut, shorter ones padded.
void DrawLines(Tev& tev, const std::vector<std::string>& lines) {
  tev.screen.SetColours(tev.palette.BrightText, tev.palette.BackScreen);
  const std::size_t shown = std::min(lines.size(), kShownLines);
  for (std::size_t i = 0; i < shown; ++i) {
    std::string text = lines[i].substr(0, kLineWidth);
    text.resize(kLineWidth, ' ');
    tev.screen.PrintAt(4 + static_cast<int>(i), 1, text);
  }
}

void ClearToBlack(Tev& tev) {
  tev.screen.SetColours(7, 0);
  tev.screen.Clear();
}

}  // namespace

Redraw ShowHelp(Tev& tev) {
  // Restore mode dims the command words afresh after the full redraw.
  tev.CommandsDimmed = false;
  if (!tev.files.Exists(tev.paths.HelpPath)) {
    constexpr Timed kNotice{2};
    MessageBox(tev, tev.paths.HelpPath + " file not found!", Alert::kRing, kNotice);
    return Redraw::kNothing;
  }
  // Found but unreadable is a failure, not a missing file.
  const auto lines = tev.files.ReadLines(tev.paths.HelpPath);
  if (!lines) Fail(Failure::kHelpFileRead, FileFailure("Cannot read", tev.paths.HelpPath));
  ClearToBlack(tev);
  DrawHeader(tev);
  DrawLines(tev, *lines);
  while (tev.console.ReadKey() != kEsc) {
  }
  return Redraw::kWholeScreen;
}

}  // namespace tev
