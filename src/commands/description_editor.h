#pragma once
// The three description lines under the record screen's "Description:"
// label, edited in place and appended to the description file when changed.
#include "state/tev.h"

namespace tev {

// Edits the lines; a changed description is written as a new entry of the
// description file. When that file cannot be written the program ends with
// a message, without writing the record back.
void EditDescription(Tev& tev);

}  // namespace tev
