#pragma once
// The whole-file jobs that the File and Global menus offer. They are handed
// to the menu bar from above, so that the menus never know the floor that
// does the jobs; an item whose job is not given does nothing.
#include <functional>

#include "state/tev.h"

namespace tev {

// Runs a job from its menu item: true when it ran to its end, so that the
// menu closes as after an append; false when the operator declined, and the
// menu is drawn again over what the job left.
using MenuJob = std::function<bool(Tev&)>;

struct MenuJobs {
  // File menu.
  MenuJob PackUserFile, RestoreUser;
  // Global menu.
  MenuJob KeySettings, PurgeSettings, SaveSorted, SortUserFile;
};

}  // namespace tev
