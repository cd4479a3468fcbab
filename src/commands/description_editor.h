#pragma once
// The three description lines under the record screen's "Description:"
// label, edited in place and appended to the description file when changed.
#include "state/tev.h"

namespace tev {

// Edits the lines; a changed description becomes the record's pending
// description, which the write-back appends to the description file as a
// new entry before it writes the record.
void EditDescription(Tev& tev);

}  // namespace tev
