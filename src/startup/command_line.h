#pragma once
// The slash switches of the command tail.
#include <string>
#include <vector>

#include "state/tev.h"

namespace tev {

inline constexpr int kMaxSwitchArguments = 15;

// Upper-cases the tail and cuts it into arguments at every "/"; text before
// the first "/" becomes an argument of its own. Empty when the tail holds no
// "/".
std::vector<std::string> SplitCommandTail(const std::string& tail);

// Whether the tail asks for the usage screen ("?", "/H" or "/?").
bool WantsUsage(const std::string& tail);

// The run the switches choose: a batch run, the description run for a
// last-user file, or the interactive editor when none is set.
struct RunChoice {
  bool BatchPurge = false;
  bool BatchSort = false;
  bool DescribeLastUser = false;
  std::string LastUserFileName;
  std::string DescriptionSource;
};

// Applies the switches of the tail to the state, in order, and returns the
// run they choose. Ends the program for the usage screen and for the errors
// of the description switch; more than 15 arguments end through the failure
// exit.
RunChoice ParseCommandLine(Tev& tev, const std::string& tail);

// The sort key of a sort-switch letter, 0 for none.
int SortKeyOfLetter(char letter);

}  // namespace tev
