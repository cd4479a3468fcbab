#pragma once
// The full-record editor: a highlight walks over every editable field of the
// record screen, and Enter edits the field under it in place.
#include "state/tev.h"

namespace tev {

// Runs until Esc, starting on the user name. Changes the record buffer and
// sets ModifiedFlag; the only file it writes is the description file.
void EditWholeRecord(Tev& tev);

}  // namespace tev
