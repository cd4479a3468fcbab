#pragma once
// Enter on a field of the full-record editor: the field's own editor runs in
// place and its result goes into the record buffer.
#include "commands/record_grid.h"
#include "state/tev.h"

namespace tev {

// Edits the field. The caller redraws it and marks the record changed.
void EditGridField(Tev& tev, const GridField& field);

}  // namespace tev
