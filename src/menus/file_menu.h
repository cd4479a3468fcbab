#pragma once
// The File menu: append a record, pack the user file, restore purged users.
#include "state/tev.h"

namespace tev {

// kMenuDone once an operation ran to its end (the record appended);
// kMenuStay after Esc, kMenuLeft or kMenuRight.
int FileMenu(Tev& tev);

}  // namespace tev
