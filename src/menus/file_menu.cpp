#include "menus/file_menu.h"

#include <optional>

#include "menus/bar_drawing.h"
#include "menus/drop_down.h"

namespace tev {

namespace {

enum Item { kAppend, kPack, kRestore };

constexpr MenuItem kItems[] = {
    {"", " A", "ppend Record  "},
    {"", " P", "ack User File "},
    {"", " R", "estore a User "},
};

constexpr DropDown kMenu{35, 54, kItems};

const Command& CommandOf(const MenuCommands& commands, int item) {
  switch (item) {
    case kAppend:
      return commands.AppendRecord;
    case kPack:
      return commands.PackUserFile;
    default:
      return commands.RestoreUser;
  }
}

// Whether the item's command ran its course; nothing for a command not
// given. One that leaves nothing to draw did not: the operator declined, or
// it could not start, and the menu comes back over what it left.
std::optional<bool> RunItem(Tev& tev, int selected, const MenuCommands& commands) {
  const Command& command = CommandOf(commands, selected);
  if (!command) return std::nullopt;
  const Redraw redraw = command(tev);
  ApplyRedraw(tev, redraw);
  return redraw != Redraw::kNothing;
}

}  // namespace

MenuResult FileMenu(Tev& tev, const MenuCommands& commands) {
  int selected = kAppend;
  DrawDropDown(tev, kMenu, selected);
  for (;;) {
    const MenuAction action = ReadMenuAction(tev, kMenu, selected);
    if (!RunsItem(action)) return LeaveDropDown(tev, kMenu, action);
    const std::optional<bool> done = RunItem(tev, selected, commands);
    if (done && FinishOperation(tev, kMenu, kFileColumn, selected, *done)) return MenuResult::kDone;
  }
}

}  // namespace tev
