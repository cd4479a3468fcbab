/*
 * Draws frames and shadows straight onto the screen. DrawBox leaves the frame colours set and
 * DrawShadow the shadow's, so a caller that prints inside the box after its shadow has to set
 * colours again.
 */
#include "toolkit/box_drawing.h"

namespace tev {

namespace {

void ShadowCell(Ui& ui, int row, int column, const char* glyph, ShadowOver over) {
  const Palette& p = ui.palette;
  // The cell's old background, bits 4 to 6 of its attribute, is read before the glyph replaces it:
  // 0x1F gives 1 and so BackScreen, 0x07 gives 0 and so black.
  const bool black = over == ShadowOver::kScreenBehind && ui.config.ColourScheme == kColor2 &&
                     (ui.screen.At(row, column).attr >> 4 & 0x07) == 0;
  ui.screen.SetColours(p[8], black ? 0 : p.BackScreen);
  ui.screen.PrintAt(row, column, glyph);
}

bool DrawsCorner(const Ui& ui, ShadowCorner corner) {
  if (corner == ShadowCorner::kUnlessMono) return ui.config.ColourScheme != kMono;
  return corner == ShadowCorner::kAlways;
}

}  // namespace

std::string Rule(int count) {
  std::string rule;
  for (int i = 0; i < count; ++i) rule += kHorizontal;
  return rule;
}

void UseFrameColours(Ui& ui) {
  ui.screen.SetColours(ui.palette.MenuText, ui.palette.BackMenu);
}

void DrawBox(Ui& ui, int top, int left, int bottom, int right) {
  Screen& s = ui.screen;
  // The columns between the sides: left 10 and right 20 leave 9.
  const int inside = right - left - 1;
  UseFrameColours(ui);
  s.PrintAt(top, left, kTopLeft + Rule(inside) + kTopRight);
  for (int row = top + 1; row < bottom; ++row) {
    s.PrintAt(row, left, kVertical);
    s.PrintAt(row, right, kVertical);
  }
  s.PrintAt(bottom, left, kBottomLeft + Rule(inside) + kBottomRight);
}

void DrawShadow(Ui& ui, int top, int left, int bottom, int right, ShadowCorner corner,
                ShadowOver over) {
  if (DrawsCorner(ui, corner)) ShadowCell(ui, top, right + 1, kLowerHalf, over);
  for (int row = top + 1; row <= bottom; ++row) ShadowCell(ui, row, right + 1, kFullBlock, over);
  // For left 10 and right 20 this covers columns 11 to 21, so the row meets the foot of the shadow
  // column. The screen needs one row and one column beyond the box.
  for (int column = left + 1; column <= right + 1; ++column) {
    ShadowCell(ui, bottom + 1, column, kUpperHalf, over);
  }
}

}  // namespace tev
