#pragma once
// The slash switches of the command tail.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_table.h"
#include "cli/user_export.h"
#include "state/tev.h"

namespace tev {

inline constexpr int kMaxSwitchArguments = 15;

// The program's arguments as the host hands them over, without the program
// name.
using Arguments = std::vector<std::string>;

// The arguments joined by blanks, as DOS hands over the command tail.
std::string CommandTail(const Arguments& arguments);

// Upper-cases the tail and cuts it into arguments at every "/"; text before
// the first "/" becomes an argument of its own. Empty when the tail holds no
// "/".
std::vector<std::string> SplitCommandTail(const std::string& tail);

// Whether the tail asks for the usage screen ("?", "/H" or "/?").
bool WantsUsage(const std::string& tail);

// The run the switches choose: a batch run, the description run for a
// last-user file, the export or a command (options only), or the
// interactive editor when none is set.
struct RunChoice {
  bool BatchPurge = false;
  bool BatchSort = false;
  bool DescribeLastUser = false;
  std::string LastUserFileName;
  std::string DescriptionSource;
  ExportFormat Export = ExportFormat::kNone;
  ChosenCommand Command;  // a command of the Unix form (tev list ...)

  // Whether the run writes data for another program (the export, a
  // command): its messages then go to the error stream.
  bool WritesData() const { return Export != ExportFormat::kNone || Command; }
  // The errorlevel of the start-up ends that the BBS's tools count as
  // normal (no MAXIMUS, no valid parameter file, no user file): 0, but 1 for
  // an export or a command, whose reader must not take them for a file
  // without users.
  int NoticeErrorlevel() const { return WritesData() ? 1 : 0; }
  // Whether the run is the full screen.
  bool Interactive() const {
    return !BatchPurge && !BatchSort && !DescribeLastUser && !WritesData();
  }

  bool operator==(const RunChoice&) const = default;
};

// Applies the switches of the tail to the state, in order, and returns the
// run they choose. Ends the program for the usage screen and for the errors
// of the description switch; more than 15 arguments end through the failure
// exit.
RunChoice ParseCommandLine(Tev& tev, const std::string& tail);

// The effects that the switches share with the Unix-style options.

// Start on the user of the one-based number (start-up clamps it).
void SetStartUser(Tev& tev, std::int64_t user_number);
// The sort keys of the first two letters; a batch sort when the first is a
// key.
void SetSortKeys(Tev& tev, std::string_view letters, RunChoice& choice);
// The description run for the last caller of the node, given in decimal (0
// or below: the local console), from the source file.
void ChooseDescriptionRun(std::string_view node, const std::string& source, RunChoice& choice);

}  // namespace tev
