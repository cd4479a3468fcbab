#pragma once
// Runs a program in a folder under strace: counts the calls at which a job
// can be cut short (every rename, link, unlink and flush), or kills the run
// with SIGKILL as it enters the nth call of one of them. strace's fault
// injection stops the call before it happens, so a run killed at the nth
// rename is the run as it stood between two steps of its file work.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tev::testing {

// A program (a host path) with its arguments, and its whole environment.
struct Command {
  std::vector<std::string> argv;
  std::map<std::string, std::string> environment;
};

// Why kills at chosen calls cannot be made here (no strace, or tracing is
// not allowed); nothing when they can.
std::optional<std::string> SyscallKillsUnavailable();

// The calls of the run that a kill can land on, by the call's name.
std::map<std::string, int> CountKillPoints(const std::string& folder, const Command& command);

// Every kill point of the run: each call name with each of its numbers.
std::vector<std::pair<std::string, int>> KillPoints(const std::string& folder,
                                                    const Command& command);

// The run killed as it enters the nth call of the name; its wait status.
int RunKilledAt(const std::string& folder, const Command& command, const std::string& call, int n);

// The run as it is; its wait status. The output goes nowhere.
int RunQuietly(const std::string& folder, const Command& command);

// The run's calls of the names (strace's names, such as "pwrite64",
// "msync", "fsync") in the order made, a line each as strace writes it
// without its process id, a descriptor followed by its path
// ("fsync(3</srv/bbs/TEV.C$$>) = 0").
std::vector<std::string> TracedCalls(const std::string& folder, const Command& command,
                                     const std::vector<std::string>& calls);
// The same calls by their names alone.
std::vector<std::string> TracedCallNames(const std::string& folder, const Command& command,
                                         const std::vector<std::string>& calls);

}  // namespace tev::testing
