#pragma once
// Restore mode: the record screen and its key loop on the purged-users file,
// where Space tags the users to bring back and Esc leaves, moving the tagged
// users back to the end of the user file.
#include "state/tev.h"

namespace tev {

enum class RestoreEntry {
  kDeclined,  // the operator answered other than Y
  kDone,      // the mode is on, or the file was not found and it stays off
};

// Ctrl+R and the File menu's "Restore a User".
RestoreEntry EnterRestoreMode(Tev& tev);

// Esc in restore mode: asks whether to move the tagged users (when there
// are any), then shows the user file at the record that was current on
// entering.
void LeaveRestoreMode(Tev& tev);

}  // namespace tev
