#pragma once
// Runs a command line through /bin/sh, as a user or cron would type it.
#include <string>

namespace tev::testing {

struct ShellResult {
  int status = -1;     // the exit status; 128 + N after signal N
  std::string output;  // standard output and standard error, interleaved
};

ShellResult RunShell(const std::string& command);

// The text as one word of a shell command line.
std::string ShellQuoted(const std::string& text);

}  // namespace tev::testing
