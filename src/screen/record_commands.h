#pragma once
// The commands that change a user's existence rather than a field: append,
// delete/undelete, permanent, and the tag of restore mode.
#include "state/tev.h"

namespace tev {

// Whether the append was done; the caller then draws the record's values.
// Nothing is appended when the operator declines or no last-read slot is
// free.
enum class AppendOutcome : int { kAppended = 0, kNotAppended = 1 };

AppendOutcome AppendRecord(Tev& tev);

// key: 'D' or Del (83) toggles deleted, 'P' toggles permanent.
void ToggleState(Tev& tev, int key);

// Restore mode only: tags or untags the record and writes it back at once.
void ToggleTag(Tev& tev);

}  // namespace tev
