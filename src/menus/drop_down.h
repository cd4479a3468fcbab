#pragma once
// The boxes that drop down from the bar: one item per row from row 5, moved
// over with Up and Down, run with Enter or the item's hot letter.
#include <span>

#include "menus/menu_drawing.h"
#include "state/tev.h"

namespace tev {

// Menu result codes returned to the bar.
inline constexpr int kMenuStay = 0, kMenuDone = 1, kMenuLeft = 4, kMenuRight = 6;

struct DropDown {
  int left, right;  // the columns of the box's sides
  std::span<const MenuItem> items;

  int Bottom() const;  // the row of the bottom line, under the last item
};

void DrawDropDown(Tev& tev, const DropDown& menu, int selected);
void DrawDropDownItem(Tev& tev, const DropDown& menu, int index, bool selected);

enum class MenuAction { kRun, kLeft, kRight, kEscape };

// Reads keys until the operator runs the selected item (Enter, or a hot
// letter, which selects its item first) or leaves. Up and Down wrap and pass
// over items that are not available.
MenuAction ReadMenuAction(Tev& tev, const DropDown& menu, int& selected);

// Puts the bar's bottom line, its shadow and the record screen back.
void CloseDropDown(Tev& tev, const DropDown& menu);

// Closes the menu for a Left, Right or Esc and gives the bar its code.
int LeaveDropDown(Tev& tev, const DropDown& menu, MenuAction action);

}  // namespace tev
