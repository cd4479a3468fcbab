#pragma once
// The purge settings table of the Global menu: per access class whether its
// users may be purged for inactivity, and the days and calls limits.
#include "state/tev.h"

namespace tev {

// Runs the table until Esc and puts back the record screen beneath it.
// Returns false: the Global menu stays open (and offers to save the changed
// settings).
bool PurgeSettings(Tev& tev);

}  // namespace tev
