#pragma once
// What the menu bar, the drop-downs and the settings boxes draw alike:
// items with a hot letter in their colours.
#include <string>
#include <string_view>

#include "state/tev.h"
#include "toolkit/box_drawing.h"

namespace tev {

// An item as drawn: lead and tail in the rest colour, hot in the hot colour
// (its last letter or digit is the item's key), then a mark in palette
// colour 15.
struct MenuItem {
  std::string_view lead, hot, tail;
  std::string_view mark{};
  bool available = true;  // otherwise drawn whole in grey and passed over

  char Key() const { return hot[hot.find_last_not_of(' ')]; }
  std::string Text() const;
};

struct ItemColours {
  int hot, rest, mark, background;
};

// The selected item: palette colour 15 (Mono: black) on BackInput.
ItemColours SelectedColours(const Tev& tev);
// Unselected items on the bar, in the drop-downs and in the settings boxes.
ItemColours BarColours(const Tev& tev);
ItemColours DropDownColours(const Tev& tev);
ItemColours BoxColours(const Tev& tev);

void DrawItem(Tev& tev, const MenuItem& item, int row, int column, const ItemColours& colours);

}  // namespace tev
