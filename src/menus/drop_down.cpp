/*
 * Draws a menu box under the bar and turns keys into actions for the menus that own the items. The
 * owner keeps the selected index and passes it by reference; moving the highlight here updates it,
 * and the owner then runs the item it names. When an operation ends, the owner either closes the
 * menu or has the bar and menu rebuilt. The box's top edge is the bar's bottom line, so the bar
 * must be drawn before the box.
 */
#include "menus/drop_down.h"

#include <string>

#include "menus/bar_drawing.h"
#include "platform/keyboard.h"
#include "toolkit/key_text.h"

namespace tev {

namespace {

int Count(const DropDown& menu) {
  return static_cast<int>(menu.items.size());
}

// The next available item in the direction, wrapping at both ends.
int Step(const DropDown& menu, int selected, int direction) {
  // Adding count keeps the sum from going negative: with 9 items, up from 0 gives (0 - 1 + 9) % 9
  // = 8. At least one item must be available, or the loop would not end.
  const int count = Count(menu);
  do {
    selected = (selected + direction + count) % count;
  } while (!menu.items[static_cast<std::size_t>(selected)].available);
  return selected;
}

void Select(Tev& tev, const DropDown& menu, int& selected, int next) {
  // The old item is drawn first, so when next equals selected the item still ends up highlighted.
  DrawDropDownItem(tev, menu, selected, false);
  selected = next;
  DrawDropDownItem(tev, menu, selected, true);
}

// The available item with the hot letter, or -1.
int ItemOfKey(const DropDown& menu, char key) {
  // The first match wins if two available items share a letter. The key must already be in upper
  // case, as ReadMenuAction passes it.
  for (int i = 0; i < Count(menu); ++i) {
    const MenuItem& item = menu.items[static_cast<std::size_t>(i)];
    if (item.available && item.Key() == key) return i;
  }
  return -1;
}

}  // namespace

int DropDown::Bottom() const {
  // Nine items take rows 5 to 13 and put the bottom line on row 14.
  return kBelowBar + static_cast<int>(items.size());
}

void DrawDropDownItem(Tev& tev, const DropDown& menu, int index, bool selected) {
  DrawItem(tev, menu.items[static_cast<std::size_t>(index)], kBelowBar + index, menu.left + 2,
           selected ? SelectedColours(tev) : DropDownColours(tev));
}

void DrawDropDown(Tev& tev, const DropDown& menu, int selected) {
  Screen& s = tev.screen;
  const int inside = menu.right - menu.left - 1;
  UseFrameColours(tev);
  s.PrintAt(kBarBottom, menu.left, kTeeDown);
  s.PrintAt(kBarBottom, menu.right, kTeeDown);
  for (int row = kBelowBar; row < menu.Bottom(); ++row) {
    s.PrintAt(row, menu.left, kVertical + std::string(inside, ' ') + kVertical);
  }
  s.PrintAt(menu.Bottom(), menu.left, kBottomLeft + Rule(inside) + kBottomRight);
  DrawShadow(tev, kBarBottom, menu.left, menu.Bottom(), menu.right, ShadowCorner::kNone,
             ShadowOver::kScreenBehind);
  for (int i = 0; i < Count(menu); ++i) DrawDropDownItem(tev, menu, i, i == selected);
}

MenuAction ReadMenuAction(Tev& tev, const DropDown& menu, int& selected) {
  for (;;) {
    const std::string key = UpperKey(tev.console.ReadKey());
    if (key == ExtendedKey(scan::kUp)) Select(tev, menu, selected, Step(menu, selected, -1));
    if (key == ExtendedKey(scan::kDown)) Select(tev, menu, selected, Step(menu, selected, 1));
    if (key == ExtendedKey(scan::kLeft)) return MenuAction::kLeft;
    if (key == ExtendedKey(scan::kRight)) return MenuAction::kRight;
    if (key == "\r") return MenuAction::kRun;
    if (key == "\x1B") return MenuAction::kEscape;
    // Arrow keys that moved the highlight also arrive here and are dropped, as extended keys are
    // longer than one character.
    if (key.size() != 1) continue;
    const int hot = ItemOfKey(menu, key[0]);
    if (hot < 0) continue;
    Select(tev, menu, selected, hot);
    return MenuAction::kRunByHotKey;
  }
}

void CloseDropDown(Tev& tev, const DropDown& menu) {
  CloseHangingBox(tev, menu.left, menu.Bottom(), menu.right);
}

bool FinishOperation(Tev& tev, const DropDown& menu, int title_column, int selected, bool done) {
  if (done) {
    CloseDropDown(tev, menu);
    return true;
  }
  // DrawBar rewrites the bottom line without joins, so the menu has to follow it to put its own
  // back.
  DrawBar(tev, title_column);
  DrawDropDown(tev, menu, selected);
  return false;
}

MenuResult LeaveDropDown(Tev& tev, const DropDown& menu, MenuAction action) {
  CloseDropDown(tev, menu);
  switch (action) {
    case MenuAction::kLeft:
      return MenuResult::kLeft;
    case MenuAction::kRight:
      return MenuResult::kRight;
    default:
      return MenuResult::kStay;
  }
}

}  // namespace tev
