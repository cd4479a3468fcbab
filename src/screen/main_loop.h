#pragma once
// The interactive run: one endless loop of read a key, act on it. The loop
// itself moves between records; the table it is handed says which command
// every other key runs, and the loop draws what the command leaves to draw.
#include <string>

#include "screen/key_table.h"
#include "screen/write_back.h"
#include "state/tev.h"

namespace tev {

// Loads the start record, draws the record screen and runs the key loop,
// which never returns: the program ends from inside a command.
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
