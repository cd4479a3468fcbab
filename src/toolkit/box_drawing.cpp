#include "toolkit/box_drawing.h"

namespace tev {

namespace {

constexpr char kFullBlock[] = "\xDB", kLowerHalf[] = "\xDC", kUpperHalf[] = "\xDF";

void ShadowCell(Tev& tev, int row, int column, const char* glyph, ShadowOver over) {
  const Palette& p = tev.palette;
  const bool black = over == ShadowOver::kScreenBehind && tev.config.ColourScheme == kColor2 &&
                     (tev.screen.At(row, column).attr >> 4 & 0x07) == 0;
  tev.screen.SetColours(p[8], black ? 0 : p.BackScreen);
  tev.screen.PrintAt(row, column, glyph);
}

bool DrawsCorner(const Tev& tev, ShadowCorner corner) {
  if (corner == ShadowCorner::kUnlessMono) return tev.config.ColourScheme != kMono;
  return corner == ShadowCorner::kAlways;
}

}  // namespace

std::string Rule(int count) {
  std::string rule;
  for (int i = 0; i < count; ++i) rule += "\xC4";
  return rule;
}

void UseFrameColours(Tev& tev) {
  tev.screen.SetColours(tev.palette.MenuText, tev.palette.BackMenu);
}

void DrawBox(Tev& tev, int top, int left, int bottom, int right) {
  Screen& s = tev.screen;
  const int inside = right - left - 1;
  UseFrameColours(tev);
  s.PrintAt(top, left, kTopLeft + Rule(inside) + kTopRight);
  for (int row = top + 1; row < bottom; ++row) {
    s.PrintAt(row, left, kVertical);
    s.PrintAt(row, right, kVertical);
  }
  s.PrintAt(bottom, left, kBottomLeft + Rule(inside) + kBottomRight);
}

void DrawShadow(Tev& tev, int top, int left, int bottom, int right, ShadowCorner corner,
                ShadowOver over) {
  if (DrawsCorner(tev, corner)) ShadowCell(tev, top, right + 1, kLowerHalf, over);
  for (int row = top + 1; row <= bottom; ++row) ShadowCell(tev, row, right + 1, kFullBlock, over);
  for (int column = left + 1; column <= right + 1; ++column) {
    ShadowCell(tev, bottom + 1, column, kUpperHalf, over);
  }
}

}  // namespace tev
