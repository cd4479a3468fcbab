#pragma once
// The Global menu: keys and access for all users, purge settings, saving in
// the sorted order, sorting; each item runs its command.
#include "menus/drop_down.h"
#include "menus/menu_commands.h"
#include "state/tev.h"

namespace tev {

// Runs the menu until the operator leaves it: kStay after Esc, kLeft or
// kRight. It stays open after each item's command.
MenuResult GlobalMenu(Tev& tev, const MenuCommands& commands);

}  // namespace tev
