/*
 * Paints the menu bar and repairs it after a box has hung from it. The bar is built in layers: the
 * frame with a blank title row, then the shadow, then the titles over the blanks. Closing a box
 * works from the back forward as well, first the record screen, then the bar's bottom line and
 * shadow.
 */
#include "menus/bar_drawing.h"

#include <string>

namespace tev {

namespace {

constexpr int kLeft = 4, kRight = 76;
constexpr int kTop = 2, kTitleRow = 3, kBottom = kBarBottom;

void DrawBarFrame(Tev& tev) {
  Screen& s = tev.screen;
  UseFrameColours(tev);
  s.PrintAt(kTop, kLeft, kTopLeft + Rule(kRight - kLeft - 1) + kTopRight);
  s.PrintAt(kTitleRow, kLeft, std::string(kVertical) + " ");
  s.SetColours(tev.palette.LabelText, tev.palette.BackScreen);
  // These 69 blanks fill columns 6 to 74; the side and one blank stand at either end.
  s.Print(std::string(kRight - kLeft - 3, ' '));
  UseFrameColours(tev);
  s.Print(std::string(" ") + kVertical);
  DrawBarBottomLine(tev);
}

}  // namespace

void DrawBarBottomLine(Tev& tev) {
  UseFrameColours(tev);
  tev.screen.PrintAt(kBottom, kLeft, kBottomLeft + Rule(kRight - kLeft - 1) + kBottomRight);
}

MenuItem BarTitle(int column) {
  switch (column) {
    case kAboutColumn:
      return {"", "  A", "bout  "};
    case kConfigurationColumn:
      return {"", "  C", "onfiguration  "};
    case kFileColumn:
      return {"", "  F", "ile  "};
    case kGlobalColumn:
      return {"", "  G", "lobal  "};
    // Any column that is not one of the other four titles gives Quit.
    default:
      return {"", "  Q", "uit  "};
  }
}

void DrawBarTitle(Tev& tev, int column, bool selected) {
  DrawItem(tev, BarTitle(column), kTitleRow, column,
           selected ? SelectedColours(tev) : BarColours(tev));
}

void DrawBar(Tev& tev, int selected_column) {
  DrawBarFrame(tev);
  DrawShadow(tev, kTop, kLeft, kBottom, kRight, ShadowCorner::kUnlessMono,
             ShadowOver::kScreenBehind);
  for (int column : kBarTitles) DrawBarTitle(tev, column, column == selected_column);
}

void CloseHangingBox(Tev& tev, int left, int bottom, int right) {
  // The box's shadow reaches one row below and one column to the right, hence the + 1. The bar's
  // shadow falls inside the redrawn area, so it has to be drawn afterwards.
  RedrawUnder(tev, {{kBelowBar, left, bottom + 1, right + 1}});
  DrawBarBottomLine(tev);
  DrawShadow(tev, kTop, kLeft, kBottom, kRight, ShadowCorner::kUnlessMono,
             ShadowOver::kScreenBehind);
}

}  // namespace tev
