#pragma once
// The on/off settings edited in place on the record screen: the flag block
// ("F"), the row of keys ("K"), and the Alt keys that flip one key straight
// from the key loop.
#include <vector>

#include "screen/command.h"
#include "screen/key_table.h"
#include "state/tev.h"

namespace tev {

// Moves a cursor over the twelve flags and toggles them; on leaving stores
// flags1 and flags2 when a flag text changed.
Redraw FlagsCommand(Tev& tev);

// Moves a cursor along the 32 keys with their descriptions and toggles them;
// on leaving stores keys.
Redraw KeysCommand(Tev& tev);

// Alt+A to Alt+X without Alt+Y and Alt+Z, and Alt+1 to Alt+8.
bool IsAltKey(int scan_code);
// A row of the key table for each Alt key, outside restore mode: it flips
// its key, stores keys and marks the record changed.
std::vector<KeyRow> AltKeyRows();

}  // namespace tev
