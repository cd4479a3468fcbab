#pragma once
// The start-up sequence: finds and validates the BBS's files, loads its
// tables and the configuration, counts the users.
#include "startup/command_line.h"
#include "state/tev.h"

namespace tev {

// Everything up to the choice of the run, which it returns. Ends the program
// itself with the messages of a missing or invalid file, and runs the
// description switch's job, which always ends the program.
RunChoice StartUp(Tev& tev, const Arguments& arguments);

}  // namespace tev
