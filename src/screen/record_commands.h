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

// The state that "D" and Del, or "P", switch on and off.
enum class StateToggle { kDeleted, kPermanent };

void ToggleState(Tev& tev, StateToggle toggle);

// Restore mode only: tags or untags the record and writes it back at once.
void ToggleTag(Tev& tev);

}  // namespace tev
