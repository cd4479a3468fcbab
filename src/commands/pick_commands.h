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
// Byte fields travel as one-character texts; after Esc the stored value
// comes back.
std::string ArchiverCommand(Tev& tev, const std::string& value);
std::string HelpLevelCommand(Tev& tev, const std::string& value);
std::string LanguageCommand(Tev& tev, const std::string& value);
std::string ProtocolCommand(Tev& tev, const std::string& value);
std::string VideoModeCommand(Tev& tev, const std::string& value);

}  // namespace tev
