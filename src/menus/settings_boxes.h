#pragma once
// The boxes of the Configuration menu that choose or edit one setting. Each
// change sets ConfigChanged; only saving writes the file.
#include "state/tev.h"

namespace tev {

// Mono, Color1 or Color2. True when the scheme changed: it is stored and the
// palette computed, and the caller redraws the whole screen in the new
// colours. Otherwise the box is closed here.
bool ColourSchemeBox(Tev& tev);

// DD/MM/YY, MM/DD/YY or YY/MM/DD. Closing shows every date of the record
// screen in the format then set.
void DateFormatBox(Tev& tev);

// The log file name, edited upper-cased over the description area.
void LogFileNameBox(Tev& tev);

// The 32 key labels in two columns.
void KeyLabelEditor(Tev& tev);

}  // namespace tev
