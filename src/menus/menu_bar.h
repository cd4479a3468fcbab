#pragma once
// The menu bar that Esc opens over the top of the record screen: About,
// Configuration, File, Global and Quit.
#include "menus/menu_jobs.h"
#include "state/tev.h"

namespace tev {

// Writes a changed record back, then runs the bar until it is closed (the
// record screen is whole again) or the program quits. The File and Global
// menus run the jobs.
void OpenMenuBar(Tev& tev, const MenuJobs& jobs);

}  // namespace tev
