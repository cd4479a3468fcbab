#pragma once
// The batch purge of the /p switch, --purge and tev purge: the user file
// purged unattended.
#include "maintenance/purge.h"
#include "state/tev.h"

namespace tev {

// Clears the screen, prints the banner (neither when quiet) and runs the
// purge; how it ended, for the caller's errorlevel. A failed write ends
// through the failure exit.
BatchPurgeEnd RunBatchPurge(Tev& tev);

}  // namespace tev
