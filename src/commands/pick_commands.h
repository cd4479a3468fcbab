#pragma once
// The one-key field commands that choose a value from a pick list: access
// class, archiver, help level, language, transfer protocol and video mode.
// Each takes the stored value and returns the chosen one; the key loop
// stores it.
#include <cstdint>
#include <optional>
#include <string>

#include "state/tev.h"

namespace tev {

enum class AccessMode {
  kRecordScreen,  // highlights the field, sets classOldLevel and ModifiedFlag
  kChooseLevel,   // only chooses a level (the expiry command's demote-to level)
};

// The level chosen (the stored one when there are no classes), or nothing
// after Esc.
std::optional<std::uint16_t> AccessCommand(Tev& tev, std::uint16_t level, AccessMode mode);
// The byte chosen for the stored one; after Esc the stored byte.
std::uint8_t ArchiverCommand(Tev& tev, std::uint8_t value);
std::uint8_t HelpLevelCommand(Tev& tev, std::uint8_t value);
std::uint8_t LanguageCommand(Tev& tev, std::uint8_t value);
std::uint8_t ProtocolCommand(Tev& tev, std::uint8_t value);
std::uint8_t VideoModeCommand(Tev& tev, std::uint8_t value);

}  // namespace tev
