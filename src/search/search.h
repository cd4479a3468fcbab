#pragma once
// Moving to another user without stepping through the file: the search menu
// ("S") finds the next user whose chosen field holds a text, and go-to ("G")
// jumps to a record number. Both see the records in the displayed order.
#include "screen/command.h"
#include "state/tev.h"

namespace tev {

// "S": writes a changed record back, then opens the search menu over the
// description area; makes the record found current, or leaves the current
// record in place. In restore mode the banner is drawn again afterwards.
Redraw SearchCommand(Tev& tev);

// "G": writes a changed record back, then asks for a one-based record number
// and makes it current when it names another existing record, whose values
// are then to be drawn.
Redraw GoToRecord(Tev& tev);

}  // namespace tev
