/*
 * Offers three operations on the user file and closes once one has run to its end. Appending is
 * done directly, while packing and restoring go through jobs supplied by the caller. The result
 * has three states: true closes the menu, false has bar and menu redrawn, and nothing leaves the
 * screen untouched for the next key.
 */
#include "menus/file_menu.h"

#include <optional>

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

// Whether the item's operation ran to its end; nothing for a job not given.
std::optional<bool> RunItem(Tev& tev, int selected, const MenuJobs& jobs) {
  // Any outcome other than kAppended counts as not finished, so the menu comes back.
  if (selected == kAppend) return AppendRecord(tev) == AppendOutcome::kAppended;
  const MenuJob& job = selected == kPack ? jobs.PackUserFile : jobs.RestoreUser;
  if (!job) return std::nullopt;
  return job(tev);
}

}  // namespace

MenuResult FileMenu(Tev& tev, const MenuJobs& jobs) {
  int selected = kAppend;
  DrawDropDown(tev, kMenu, selected);
  for (;;) {
    const MenuAction action = ReadMenuAction(tev, kMenu, selected);
    if (!RunsItem(action)) return LeaveDropDown(tev, kMenu, action);
    const std::optional<bool> done = RunItem(tev, selected, jobs);
    // An empty result skips FinishOperation altogether, because no job ran that could have
    // disturbed the screen.
    if (done && FinishOperation(tev, kMenu, kFileColumn, selected, *done)) return MenuResult::kDone;
  }
}

}  // namespace tev
