#pragma once
// The commands of the File and Global menus' items: the very commands of
// the keys that do the same (Ins, Ctrl+P, Ctrl+R, Ctrl+S). They are handed
// to the menu bar from above, so that the menus never know the floors that
// do them; an item whose command is not given does nothing.
#include "screen/command.h"

namespace tev {

struct MenuCommands {
  // File menu.
  Command AppendRecord, PackUserFile, RestoreUser;
  // Global menu.
  Command KeySettings, PurgeSettings, SaveSorted, SortUserFile;
};

}  // namespace tev
