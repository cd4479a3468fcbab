#pragma once
// The Global menu: keys and access for all users, purge settings, saving in
// the sorted order, sorting; each item runs its job.
#include "menus/drop_down.h"
#include "menus/menu_jobs.h"
#include "state/tev.h"

namespace tev {

// MenuResult::kDone once a job ran to its end; kStay after Esc, kLeft or
// kRight.
MenuResult GlobalMenu(Tev& tev, const MenuJobs& jobs);

}  // namespace tev
