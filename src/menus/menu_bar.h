#pragma once
// The menu bar that Esc opens over the top of the record screen: About,
// Configuration, File, Global and Quit.
#include "menus/menu_commands.h"
#include "screen/command.h"
#include "state/tev.h"

namespace tev {

// Writes a changed record back, then runs the bar until it is closed (the
// record screen is whole again) or the program quits. The File and Global
// menus run the commands of their items. The record's values are to be
// drawn once an item's command ran its course and everything closed.
Redraw OpenMenuBar(Tev& tev, const MenuCommands& commands);

// Esc's command: the bar with these commands for its items.
Command MenuBarCommand(MenuCommands commands);

}  // namespace tev
