#pragma once
// The interactive run: one endless loop of read a key, act on it. The loop
// itself moves between records; the table it is handed says which command
// every other key runs, and the loop draws what the command leaves to draw.
#include <string>

#include "screen/key_table.h"
#include "screen/write_back.h"
#include "state/tev.h"

namespace tev {

// The start of the interactive run: loads the start record (clamped into
// the file), draws the whole record screen and shows StartNote, the notice
// start-up left, in a notice box. The record screen must be what lies
// beneath the boxes (RecordScreenBeneath). Every start of the record
// screen, the program's and the tests', goes through it.
void StartInteractive(Tev& tev);

// StartInteractive, then the key loop, which never returns: the program
// ends from inside a command.
[[noreturn]] void RunInteractive(Tev& tev, const KeyTable& keys);

// One key of the loop RunInteractive runs: a letter in either case, an
// ordinary key or an extended one; a key that no row of the current mode
// holds does nothing. Tests drive the loop key by key through it.
void HandleKey(Tev& tev, const KeyTable& keys, const std::string& key);

// Loads CurrentRecord and draws its values.
void ShowCurrentRecord(Tev& tev);

// The labels and values of the counters, after a box over rows 13-16.
void RedrawCounters(Tev& tev);

}  // namespace tev
