#pragma once
// The help screen (F1): one screen of the operator's help file under a
// header.
#include "screen/command.h"
#include "state/tev.h"

namespace tev {

// Shows the help file until Esc; the whole record screen is then to be
// drawn again. A missing file is reported in a message box and changes
// nothing.
Redraw ShowHelp(Tev& tev);

}  // namespace tev
