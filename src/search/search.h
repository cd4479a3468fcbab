#pragma once
// Moving to another user without stepping through the file: the search menu
// ("S") finds the next user whose chosen field holds a text, and go-to ("G")
// jumps to a record number. Both see the records in the displayed order.
#include "state/tev.h"

namespace tev {

// Opens the search menu over the description area; makes the record found
// current, or leaves the current record in place.
void SearchCommand(Tev& tev);

// Asks for a one-based record number and makes it current when it names
// another existing record.
void GoToRecord(Tev& tev);

}  // namespace tev
