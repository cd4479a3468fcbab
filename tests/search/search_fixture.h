#pragma once
// The whole program over a small BBS tree, and the keys of a search.
#include <string>

#include "platform/keyboard.h"
#include "support/program_test.h"

namespace tev::testing {

// The keys that open the search menu, choose an item by its hot letter and
// search for the text.
inline void SearchFor(ScriptedKeyboard& keys, char hot_letter, const std::string& text) {
  keys.Type("s");
  keys.Type(std::string(1, hot_letter));
  keys.Press(ExtendedKey(scan::kCtrlEnd));  // the previous text goes
  keys.Type(text + "\r");
}

}  // namespace tev::testing
