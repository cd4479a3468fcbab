#pragma once
// The help screen: one screen of the operator's help file under a header.
#include "state/tev.h"

namespace tev {

// Shows the help file until Esc, then redraws the whole record screen. A
// missing file is reported in a message box and changes nothing.
void ShowHelp(Tev& tev);

}  // namespace tev
