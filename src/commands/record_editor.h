#pragma once
// The full-record editor: a highlight walks over every editable field of the
// record screen, and Enter edits the field under it in place.
#include "screen/command.h"
#include "state/tev.h"

namespace tev {

// "E": runs until Esc, starting on the user name. Changes the record buffer
// and sets ModifiedFlag; the description waits in it for the write-back.
Redraw EditWholeRecord(Tev& tev);

}  // namespace tev
