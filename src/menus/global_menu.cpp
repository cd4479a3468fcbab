#include "menus/global_menu.h"

#include <array>

#include "menus/bar_drawing.h"
#include "menus/drop_down.h"
#include "menus/save_settings.h"

namespace tev {

namespace {

enum Item { kKeySettings, kPurgeSettings, kSaveSorted, kSortUserFile };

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

const Command& CommandOf(const MenuCommands& commands, int item) {
  switch (item) {
    case kKeySettings:
      return commands.KeySettings;
    case kPurgeSettings:
      return commands.PurgeSettings;
    case kSaveSorted:
      return commands.SaveSorted;
    default:
      return commands.SortUserFile;
  }
}

}  // namespace

MenuResult GlobalMenu(Tev& tev, const MenuCommands& commands) {
  auto items = Items(tev.rec);
  const DropDown menu{kLeft, kRight, items};
  int selected = kKeySettings;
  DrawDropDown(tev, menu, selected);
  for (;;) {
    const MenuAction action = ReadMenuAction(tev, menu, selected);
    if (!RunsItem(action)) return LeaveDropDown(tev, menu, action);
    const Command& command = CommandOf(commands, selected);
    if (!command) continue;
    ApplyRedraw(tev, command(tev));
    // A sort starts a sorted order and a save ends it: the menu is drawn
    // again with "SaVe As Sorted" offered or not.
    items = Items(tev.rec);
    if (selected == kSaveSorted && action == MenuAction::kRun) selected = kKeySettings;
    FinishOperation(tev, menu, kGlobalColumn, selected, false);
    // Leaving the key or purge settings asks about saving once the menu is
    // back; the question puts back the record screen alone, so the menu is
    // drawn again.
    if ((selected == kKeySettings || selected == kPurgeSettings) && tev.config.ConfigChanged) {
      OfferToSave(tev);
      FinishOperation(tev, menu, kGlobalColumn, selected, false);
    }
  }
}

}  // namespace tev
