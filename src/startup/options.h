#pragma once
// The Unix-style options, read instead of the DOS switches when the first
// argument starts with "-". Each stands for a switch and has its effect, but
// file names keep their case and may be host paths with "/".
#include <string>
#include <vector>

#include "cli/usage_error.h"
#include "startup/command_line.h"
#include "state/tev.h"

namespace tev {

// Whether the arguments are options (the first starts with "-") or a
// command (the first is its word) rather than a DOS command tail.
bool IsOptionCommandLine(const Arguments& arguments);

// Applies the options in order (a later one overrides an earlier one, and
// -C holds for every relative name) up to the first argument that is none,
// which must be a command's word: the command reads the arguments after it.
// Returns the run they choose. Once the whole command line is sound, --help
// and --version end the program with errorlevel 0, and a missing
// description source ends it as its switch does; every mistake throws
// UsageError.
RunChoice ParseOptions(Tev& tev, const Arguments& arguments);

// The text of --help: both forms of the command line.
std::vector<std::string> HelpLines();
// The text of --version.
std::string VersionLine();

}  // namespace tev
