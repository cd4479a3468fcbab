#pragma once
// The commands that change a user's existence rather than a field: append,
// delete/undelete, permanent, and the tag of restore mode.
#include "screen/command.h"
#include "state/tev.h"

namespace tev {

// Ins and File -> Append Record. The record's values are drawn again once
// the new user is appended; nothing is appended when the operator declines,
// the record on the screen cannot be written back or no last-read slot is
// free.
Redraw AppendRecord(Tev& tev);

// "D" and Del switch the deleted state on and off, "P" the permanent one. A
// Sysop or permanent record is not deleted: a message says so.
Redraw ToggleDeleted(Tev& tev);
Redraw TogglePermanent(Tev& tev);

// Space in restore mode: tags or untags the record and writes it back at
// once.
Redraw ToggleTag(Tev& tev);

}  // namespace tev
