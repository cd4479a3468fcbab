#pragma once
// Which key runs which command. The main loop knows only how to move between
// records; every other key is looked up in a table of rows that is assembled
// above the loop and handed to it, so that a new command is a new row.
#include <string>
#include <vector>

#include "screen/command.h"
#include "state/tev.h"

namespace tev {

// The modes a row works in: restore mode offers only a few commands, and
// gives some keys a meaning of their own.
enum class KeyModes { kEditing, kRestore, kBoth };

// Whether a row's command may change fields of the record on the screen:
// the loop asks before it runs one for a user who is on-line.
enum class FieldChange { kNone, kChangesFields };

struct KeyRow {
  // The key text: one character, letters upper case and control keys by
  // their code (Ctrl+S is "\x13"), or an extended key (ExtendedKey).
  std::string key;
  KeyModes modes;
  Command command;
  FieldChange change;
  std::string note;  // what the key does, as the operator would say it
};

using KeyTable = std::vector<KeyRow>;

// The row of the key in the current mode, or nothing.
inline const KeyRow* FindKey(const KeyTable& table, const std::string& key, bool restore_mode) {
  const KeyModes mode = restore_mode ? KeyModes::kRestore : KeyModes::kEditing;
  for (const KeyRow& row : table) {
    if (row.key == key && (row.modes == KeyModes::kBoth || row.modes == mode)) return &row;
  }
  return nullptr;
}

}  // namespace tev
