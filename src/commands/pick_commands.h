#pragma once
// The one-key field commands that choose a value from a pick list: access
// class, archiver, help level, language, transfer protocol and video mode.
// Each highlights its field, opens the list on the stored value and stores
// the value chosen; Esc leaves the record as it was.
#include <cstdint>
#include <optional>

#include "screen/command.h"
#include "state/tev.h"

namespace tev {

// "A": the access level, and with it the chosen class's old level
// (classOldLevel).
Redraw AccessLevelCommand(Tev& tev);
// The expiry's demote-to level: the level chosen (the given one when there
// are no classes), or nothing after Esc. The record screen is not touched.
std::optional<std::uint16_t> ChooseAccessLevel(Tev& tev, std::uint16_t level);

// "C", "H", "L", "T" and "V": the byte fields compressor, helpLevel,
// language, protocol and videoMode (a "Rip" user has bits of flags1 too).
Redraw ArchiverCommand(Tev& tev);
Redraw HelpLevelCommand(Tev& tev);
Redraw LanguageCommand(Tev& tev);
Redraw ProtocolCommand(Tev& tev);
Redraw VideoModeCommand(Tev& tev);

}  // namespace tev
