#include "menus/file_menu.h"

#include "menus/bar_drawing.h"
#include "menus/drop_down.h"
#include "screen/record_commands.h"

namespace tev {

namespace {

enum Item { kAppend, kPack, kRestore };

constexpr MenuItem kItems[] = {
    {"", " A", "ppend Record  "},
    {"", " P", "ack User File "},
    {"", " R", "estore a User "},
};

constexpr DropDown kMenu{35, 54, kItems};

}  // namespace

int FileMenu(Tev& tev) {
  int selected = kAppend;
  DrawDropDown(tev, kMenu, selected);
  for (;;) {
    const MenuAction action = ReadMenuAction(tev, kMenu, selected);
    if (action != MenuAction::kRun) return LeaveDropDown(tev, kMenu, action);
    // Packing and restoring are not offered yet: their items do nothing.
    if (selected != kAppend) continue;
    if (AppendRecord(tev) == 0) {
      CloseDropDown(tev, kMenu);
      return kMenuDone;
    }
    // The question took the whole screen; the menu stays open on it.
    DrawBar(tev, kFileColumn);
    DrawDropDown(tev, kMenu, selected);
  }
}

}  // namespace tev
