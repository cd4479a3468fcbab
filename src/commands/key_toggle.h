#pragma once
// The one rule for flipping a key in KeysText, shared by the keys command
// and the Alt keys.
#include <string>

#include "userfile/record_text.h"

namespace tev {

// The key number 0-31 of "1"-"8" and "A"-"X" (upper case only); -1 for any
// other character.
inline int KeyNumberOf(char c) {
  if (c >= '1' && c <= '8') return c - '1';
  if (c >= 'A' && c <= 'X') return c - 'A' + 8;
  return -1;
}

// A clear key becomes its own character, a set key the bullet.
inline void ToggleKey(std::string& keys_text, int key_number) {
  char& shown = keys_text[static_cast<std::size_t>(key_number)];
  shown = shown == kKeyClear ? KeyCharacter(key_number) : kKeyClear;
}

}  // namespace tev
