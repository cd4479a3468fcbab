#include "menus/menu_drawing.h"

namespace tev {

namespace {

constexpr char kFullBlock[] = "\xDB", kLowerHalf[] = "\xDC", kUpperHalf[] = "\xDF";

void ShadowCell(Tev& tev, int row, int column, const char* glyph) {
  const Palette& p = tev.palette;
  const bool black =
      tev.config.ColourScheme == kColor2 && (tev.screen.At(row, column).attr >> 4 & 0x07) == 0;
  tev.screen.SetColours(p[8], black ? 0 : p.BackScreen);
  tev.screen.PrintAt(row, column, glyph);
}

}  // namespace

std::string Rule(int count) {
  std::string rule;
  for (int i = 0; i < count; ++i) rule += "\xC4";
  return rule;
}

std::string MenuItem::Text() const {
  return std::string(lead) + std::string(hot) + std::string(tail) + std::string(mark);
}

ItemColours SelectedColours(const Tev& tev) {
  const int text = tev.config.ColourScheme == kMono ? 0 : tev.palette[15];
  return {text, text, text, tev.palette.BackInput};
}

ItemColours BarColours(const Tev& tev) {
  return {tev.palette[11], tev.palette.LabelText, tev.palette[15], tev.palette.BackScreen};
}

ItemColours DropDownColours(const Tev& tev) {
  return {tev.palette[11], tev.palette[1], tev.palette[15], tev.palette.BackMenu};
}

ItemColours BoxColours(const Tev& tev) {
  return {tev.palette[11], tev.palette.MenuText, tev.palette[15], tev.palette.BackMenu};
}

void DrawItem(Tev& tev, const MenuItem& item, int row, int column, const ItemColours& colours) {
  Screen& s = tev.screen;
  s.MoveTo(row, column);
  if (!item.available) {
    s.SetColours(tev.palette[8], colours.background);
    s.Print(item.Text());
    return;
  }
  s.SetColours(colours.rest, colours.background);
  s.Print(item.lead);
  s.SetColours(colours.hot, colours.background);
  s.Print(item.hot);
  s.SetColours(colours.rest, colours.background);
  s.Print(item.tail);
  s.SetColours(colours.mark, colours.background);
  s.Print(item.mark);
}

void UseFrameColours(Tev& tev) {
  tev.screen.SetColours(tev.palette.MenuText, tev.palette.BackMenu);
}

void DrawShadow(Tev& tev, int top, int left, int bottom, int right, bool top_corner) {
  if (top_corner && tev.config.ColourScheme != kMono) ShadowCell(tev, top, right + 1, kLowerHalf);
  for (int row = top + 1; row <= bottom; ++row) ShadowCell(tev, row, right + 1, kFullBlock);
  for (int column = left + 1; column <= right + 1; ++column) {
    ShadowCell(tev, bottom + 1, column, kUpperHalf);
  }
}

}  // namespace tev
