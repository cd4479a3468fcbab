// The banner of restore mode over the description area.
#include "screen/record_screen.h"
#include "state/colours.h"
#include "toolkit/box_drawing.h"

namespace tev {

namespace {

struct CommandWords {
  int row;
  int column;
  const char* words;
};

// The words of the command line whose commands restore mode turns off.
constexpr CommandWords kRestoreOffWords[] = {
    {22, 3, "Access ARea Comp Del Edit EXp Flags"},
    {22, 44, "Help"},
    {22, 54, "Keys"},
    {23, 3, "Lang"},
    {23, 13, "Nulls Perm PWord"},
    {23, 37, "Tran Vid"},
};

// Corners and rule make 55 characters, columns 3-57, exactly the width of the description lines,
// so the banner hides them completely. The middle text must stay 53 characters long to meet the
// right edge.
void DrawBanner(Tev& tev) {
  Screen& s = tev.screen;
  const std::string line = Rule(53);
  SetColours(tev, HighlightColours(tev));
  s.PrintAt(18, 3, kTopLeft + line + kTopRight);
  s.PrintAt(
      19, 3,
      kVertical + std::string("       RESTORE USER MODE!  Space toggles tags.       ") + kVertical);
  s.PrintAt(20, 3, kBottomLeft + line + kBottomRight);
}

void DimCommandWords(Tev& tev) {
  Screen& s = tev.screen;
  const Palette& p = tev.palette;
  if (tev.config.ColourScheme == kColor2) {
    s.SetColours(0, p.BackMenu);
  } else {
    s.SetColours(p[7], p.BackScreen);
  }
  // The words go over the same cells as the frame's labels, without the brackets, so hot letters
  // lose their colour too.
  for (const CommandWords& w : kRestoreOffWords) s.PrintAt(w.row, w.column, w.words);
}

}  // namespace

void RestoreBanner(Tev& tev) {
  DrawBanner(tev);
  // The banner is drawn before the check because each redraw of the description area needs it,
  // dimmed words or not.
  if (tev.CommandsDimmed) return;
  tev.CommandsDimmed = true;
  DimCommandWords(tev);
}

}  // namespace tev
