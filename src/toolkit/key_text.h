#pragma once
// Key texts as the screens compare them: letters of either case act alike.
#include <string>

#include "platform/text.h"

namespace tev {

// An ordinary key upper-cased. An extended key keeps its scan code: some
// scan codes (117 Ctrl+End) lie in the range of the lower-case letters.
inline std::string UpperKey(std::string key) {
  if (key.size() == 1) key[0] = UpperChar(key[0]);
  return key;
}

}  // namespace tev
