#pragma once
// Every start of the program looks for the record of a whole-file job that
// a killed or failed run left in the system folder, and settles it before
// anything reads the BBS's files: the job is finished where every new file
// is whole, else undone.
#include <string>
#include <vector>

#include "state/tev.h"

namespace tev {

// What the recovery did, in lines of at most 74 characters, also logged to
// the log file the record names; nothing when there was no record. A job
// that another TEV is running is left to it (and said so). A record that
// does not match the files, cannot be read, or whose job cannot be settled
// ends the program with errorlevel 1, saying what was found and how to
// clear it; nothing is touched then.
std::vector<std::string> RecoverInterruptedJob(const Tev& tev);

}  // namespace tev
