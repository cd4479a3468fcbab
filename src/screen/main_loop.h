#pragma once
// The interactive run: one endless loop of read a key, act on it.
#include <string>

#include "state/tev.h"

namespace tev {

// Loads the start record, draws the record screen and runs the key loop,
// which never returns: the program ends from inside a command.
[[noreturn]] void RunInteractive(Tev& tev);

// One key of the loop RunInteractive runs; tests drive the loop key by key
// through it.
void HandleKey(Tev& tev, const std::string& key);

// Writes the record back when it was changed.
void WriteBackIfModified(Tev& tev);

// Loads CurrentRecord and draws its values.
void ShowCurrentRecord(Tev& tev);

// Frame region 11 and record region 11, after a box over rows 13-16.
void RedrawCounters(Tev& tev);

}  // namespace tev
