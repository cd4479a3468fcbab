#pragma once
// Runs the real tev binary in a folder with a chosen environment and
// captures what it prints.
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tev::testing {

struct BinaryResult {
  int errorlevel = -1;          // 128 + N after signal N
  std::string output;           // standard output, then standard error
  std::string standard_output;  // each stream alone
  std::string errors;
};

// Where the binary's standard output goes.
enum class StandardOutput {
  kPipe,        // read back into standard_output
  kFull,        // /dev/full: every write fails with ENOSPC
  kClosed,      // no descriptor 1 at all
  kBrokenPipe,  // a pipe whose reader has gone: writes fail with EPIPE
};

// The run's surroundings beyond the folder and the environment. The binary
// starts with the default handling of every signal, as a shell starts it.
struct RunOptions {
  StandardOutput output = StandardOutput::kPipe;
  std::optional<std::uint64_t> file_size_limit;  // RLIMIT_FSIZE, as ulimit -f sets it
};

BinaryResult RunTevBinary(const std::string& folder, const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& environment = {},
                          const RunOptions& options = {});

// Starts the program (command[0], a path) in the folder with the rest of the
// command as its arguments, no environment and its output thrown away; its
// process id, for the caller to wait for or kill.
pid_t StartQuietly(const std::string& folder, std::vector<std::string> command);

}  // namespace tev::testing
