#pragma once
// The one line editor: every text, number, date, time and description line
// typed by the operator is edited in place with it.
#include <cstdint>
#include <string>

#include "screen/tev.h"

namespace tev {

// Edits text at the position in the mode ("A", "U", "a", "N", "D", "T", "E").
// In "E" mode width carries the cursor column in and out. exit_key receives
// the key that ended the edit. Returns the result, also left in text.
std::string EditField(Tev& tev, std::string& text, int row, int column, char mode, int& width,
                      const std::string& fill, std::string& exit_key, bool mask = false);

std::string EditByteField(Tev& tev, const std::string& value, int row, int column);
std::uint16_t EditWordField(Tev& tev, std::uint16_t& value, int row, int column, char mode,
                            int width, std::string& exit_key);
std::int32_t EditLongField(Tev& tev, std::int32_t& value, int row, int column, int width,
                           std::string& exit_key);

}  // namespace tev
