#pragma once
// Key texts as the screens compare them: letters of either case act alike,
// and an extended key is told by its scan code.
#include <optional>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace tev {

// An ordinary key upper-cased. An extended key keeps its scan code: some
// scan codes (117 Ctrl+End) lie in the range of the lower-case letters.
inline std::string UpperKey(std::string key) {
  if (key.size() == 1) key[0] = UpperChar(key[0]);
  return key;
}

// The scan code of an extended key (a NUL, then the code); nothing for an
// ordinary key or for no key.
inline std::optional<int> ScanCodeOf(std::string_view key) {
  if (key.size() != 2 || key[0] != '\0') return std::nullopt;
  return static_cast<unsigned char>(key[1]);
}

}  // namespace tev
