#pragma once
// The Global menu: keys and access for all users, purge settings, saving in
// the sorted order, sorting.
#include "state/tev.h"

namespace tev {

// kMenuStay after Esc, kMenuLeft or kMenuRight.
int GlobalMenu(Tev& tev);

}  // namespace tev
