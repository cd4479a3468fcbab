#pragma once
// The batch purge of the /p switch: the user file purged unattended.
#include "state/tev.h"

namespace tev {

// Clears the screen, prints the banner (neither when quiet) and runs the
// purge; ends with errorlevel 0, or through the failure exit when a new
// file cannot be written.
[[noreturn]] void RunBatchPurge(Tev& tev);

}  // namespace tev
