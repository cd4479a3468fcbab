#pragma once
// Editors for the date and time parts of a stamp and for the sex field.
#include <string>

#include "state/tev.h"

namespace tev {

// Edits the date ('D') or time ('T') part of the stamp in place. option in:
// "C" takes the time part from the clock; out: the key that ended the edit.
DateStamp EditStamp(Tev& tev, DateStamp stamp, int row, int column, int foreground, int background,
                    char part, std::string& option);

// Chooses Male, Female or Unknown at row 9; the value as a one-character text.
std::string EditSex(Tev& tev, const std::string& value);

}  // namespace tev
