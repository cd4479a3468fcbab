#pragma once
// The start-up sequence: finds and validates the BBS's files, loads its
// tables and the configuration, counts the users.
#include <string>

#include "state/tev.h"

namespace tev {

// Everything up to the choice of the run. Ends the program itself with the
// messages of a missing or invalid file, and runs the description switch's
// job, which always ends the program.
void StartUp(Tev& tev, const std::string& command_tail);

}  // namespace tev
