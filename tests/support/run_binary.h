#pragma once
// Runs the real tev binary in a folder with a chosen environment and
// captures what it prints.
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

}  // namespace tev::testing
