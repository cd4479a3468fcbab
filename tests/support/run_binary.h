#pragma once
// Runs the real tev binary in a folder with a chosen environment and
// captures what it prints.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace tev::testing {

struct BinaryResult {
  int errorlevel = -1;
  std::string output;           // standard output, then standard error
  std::string standard_output;  // each stream alone
  std::string errors;
};

BinaryResult RunTevBinary(const std::string& folder, const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& environment = {});

// Starts the program (command[0], a path) in the folder with the rest of the
// command as its arguments, no environment and its output thrown away; its
// process id, for the caller to wait for or kill.
pid_t StartQuietly(const std::string& folder, std::vector<std::string> command);

}  // namespace tev::testing
