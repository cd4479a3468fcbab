#pragma once
// Restore mode: the record screen and its key loop on the purged-users file,
// where Space tags the users to bring back and Esc leaves, moving the tagged
// users back to the end of the user file.
#include "screen/command.h"
#include "state/tev.h"

namespace tev {

// Ctrl+R and File -> Restore a User. Nothing to draw when the operator
// answered other than Y (the question is gone); otherwise the mode is on, or
// the file was not found and it stays off, and the whole record screen is
// to be drawn.
Redraw EnterRestoreMode(Tev& tev);

// Esc in restore mode: asks whether to move the tagged users (when there
// are any), then shows the user file at the record that was current on
// entering.
Redraw LeaveRestoreMode(Tev& tev);

}  // namespace tev
