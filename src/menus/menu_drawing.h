#pragma once
// What the menu bar, the drop-downs and the settings boxes draw alike:
// items with a hot letter, box lines and shadows.
#include <string>
#include <string_view>

#include "screen/tev.h"

namespace tev {

// CP437 box characters of the menus.
inline constexpr char kTopLeft[] = "\xDA", kTopRight[] = "\xBF", kBottomLeft[] = "\xC0",
                      kBottomRight[] = "\xD9", kVertical[] = "\xB3", kTeeDown[] = "\xC2",
                      kTeeUp[] = "\xC1";

std::string Rule(int count);  // count x "─"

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

// The frame colours of every menu and box: MenuText on BackMenu.
void UseFrameColours(Tev& tev);

// The shadow of the box with these outer lines: a column right of it from
// the row below the top line, "▄" beside the top line when top_corner (never
// in Mono), and a row of "▀" under it shifted one column right. It darkens
// the record screen: black where Color2 draws black, BackScreen elsewhere.
void DrawShadow(Tev& tev, int top, int left, int bottom, int right, bool top_corner);

}  // namespace tev
