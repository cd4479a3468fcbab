#pragma once
// The purge settings table of the Global menu: per access class whether its
// users may be purged for inactivity, and the days and calls limits.
#include "screen/command.h"
#include "state/tev.h"

namespace tev {

// Global -> Purge Settings: runs the table until Esc and puts back the
// record screen beneath it; the Global menu stays open (and offers to save
// the changed settings).
Redraw PurgeSettings(Tev& tev);

}  // namespace tev
