#pragma once
// Editors for the date and time parts of a stamp and for the sex field.
#include <string>

#include "state/tev.h"
#include "toolkit/field_editor.h"

namespace tev {

enum class StampPart { kDate, kTime };
// Where the time of a stamp comes from when its date is edited.
enum class StampTime { kAsStored, kFromClock };

struct EditedStamp {
  DateStamp stamp;
  EditExit exit;
};

// Edits the date or the time part of the stamp in place; kFromClock takes
// the time part from the clock, also after Esc.
EditedStamp EditStamp(Tev& tev, DateStamp stamp, int row, int column, int foreground,
                      int background, StampPart part, StampTime time = StampTime::kAsStored);

// Chooses Male, Female or Unknown at row 9 for the sex byte; the byte chosen.
std::uint8_t EditSex(Tev& tev, std::uint8_t value);

}  // namespace tev
