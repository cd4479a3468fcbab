#pragma once
// The boxes that drop down from the bar: one item per row from row 5, moved
// over with Up and Down, run with Enter or the item's hot letter.
#include <span>

#include "menus/menu_drawing.h"
#include "state/tev.h"

namespace tev {

// What a menu or box hands back to the bar: stay on the bar, close it (an
// operation ran to its end), or move to the title on the left or right.
enum class MenuResult : int { kStay = 0, kDone = 1, kLeft = 4, kRight = 6 };

struct DropDown {
  int left, right;  // the columns of the box's sides
  std::span<const MenuItem> items;

  int Bottom() const;  // the row of the bottom line, under the last item
};

void DrawDropDown(Tev& tev, const DropDown& menu, int selected);
void DrawDropDownItem(Tev& tev, const DropDown& menu, int index, bool selected);

enum class MenuAction { kRun, kRunByHotKey, kLeft, kRight, kEscape };

inline bool RunsItem(MenuAction action) {
  return action == MenuAction::kRun || action == MenuAction::kRunByHotKey;
}

// Reads keys until the operator runs the selected item (Enter, or a hot
// letter, which selects its item first) or leaves. Up and Down wrap and pass
// over items that are not available.
MenuAction ReadMenuAction(Tev& tev, const DropDown& menu, int& selected);

// Puts the bar's bottom line, its shadow and the record screen back.
void CloseDropDown(Tev& tev, const DropDown& menu);

// After the operation of the selected item: true when it ran to its end,
// and the menu is closed; otherwise the operation took the screen, and the
// bar (its title at the column) and the menu are drawn again on it.
bool FinishOperation(Tev& tev, const DropDown& menu, int title_column, int selected, bool done);

// Closes the menu for a Left, Right or Esc and gives the bar its result.
MenuResult LeaveDropDown(Tev& tev, const DropDown& menu, MenuAction action);

}  // namespace tev
