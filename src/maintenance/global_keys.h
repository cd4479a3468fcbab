#pragma once
// The global access/keys screen of the Global menu: the access classes whose
// users are to be changed, what is to happen to each key, and the run that
// applies them to the whole user file.
#include "screen/command.h"
#include "state/tev.h"

namespace tev {

// Global -> Key Settings: runs the screen until Esc and puts back the
// record screen beneath it; the Global menu stays open (and offers to save
// the changed settings).
Redraw GlobalKeySettings(Tev& tev);

}  // namespace tev
