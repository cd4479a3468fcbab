#pragma once
// The user list on "I": up to 19 users as a table over the record screen,
// four pages of columns, in the current order (the purged-users file in
// restore mode). Enter returns to the record screen at the highlighted user,
// Esc to the user that was current.
#include "screen/command.h"
#include "state/tev.h"

namespace tev {

Redraw ListView(Tev& tev);

}  // namespace tev
