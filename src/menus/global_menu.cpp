#include "menus/global_menu.h"

#include <array>

#include "menus/drop_down.h"

namespace tev {

namespace {

// "SaVe As Sorted" is there only while a sorted order is shown.
std::array<MenuItem, 4> Items(const RecordBuffer& rec) {
  return {{
      {"", " K", "ey   Settings "},
      {"", " P", "urge Settings "},
      {" Sa", "V", "e As Sorted ", "", rec.PrimarySortKey > 0},
      {"", " S", "ort User File "},
  }};
}

constexpr int kLeft = 48, kRight = 67;

}  // namespace

int GlobalMenu(Tev& tev) {
  const auto items = Items(tev.rec);
  const DropDown menu{kLeft, kRight, items};
  int selected = 0;
  DrawDropDown(tev, menu, selected);
  for (;;) {
    const MenuAction action = ReadMenuAction(tev, menu, selected);
    // The global operations are not offered yet: their items do nothing.
    if (action != MenuAction::kRun) return LeaveDropDown(tev, menu, action);
  }
}

}  // namespace tev
