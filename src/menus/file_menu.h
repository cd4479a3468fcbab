#pragma once
// The File menu: append a record, pack the user file, restore purged users.
#include "menus/drop_down.h"
#include "menus/menu_jobs.h"
#include "state/tev.h"

namespace tev {

// MenuResult::kDone once an operation ran to its end (the record appended);
// kStay after Esc, kLeft or kRight. Packing and restoring are the jobs'.
MenuResult FileMenu(Tev& tev, const MenuJobs& jobs);

}  // namespace tev
