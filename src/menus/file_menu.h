#pragma once
// The File menu: append a record, pack the user file, restore purged users.
#include "menus/drop_down.h"
#include "menus/menu_commands.h"
#include "state/tev.h"

namespace tev {

// MenuResult::kDone once an item's command ran its course (the record
// appended); kStay after Esc, kLeft or kRight.
MenuResult FileMenu(Tev& tev, const MenuCommands& commands);

}  // namespace tev
