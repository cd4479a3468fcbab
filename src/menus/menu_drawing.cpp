/*
 * Prints menu items from their parts and a set of four colours. The colour functions read the
 * palette at each call, so a new colour scheme takes effect at the next drawing.
 */
#include "menus/menu_drawing.h"

namespace tev {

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
  // An unavailable item takes only the background from the given colours, so it stays grey even
  // under SelectedColours.
  if (!item.available) {
    s.SetColours(tev.palette[8], colours.background);
    s.Print(item.Text());
    return;
  }
  // Only the lead is positioned; the other parts follow where the last Print stopped, so their
  // order here is their order on the screen.
  s.SetColours(colours.rest, colours.background);
  s.Print(item.lead);
  s.SetColours(colours.hot, colours.background);
  s.Print(item.hot);
  s.SetColours(colours.rest, colours.background);
  s.Print(item.tail);
  s.SetColours(colours.mark, colours.background);
  s.Print(item.mark);
}

}  // namespace tev
