/*
 * Runs a command under strace, either to list the system calls it makes or to have it killed at a
 * chosen one. TracedCalls writes a trace to a temporary file and filters it; the counting
 * functions build on its names, and KillPoints turns the counts into pairs that RunKilledAt
 * accepts. Listing calls really runs the command, so the folder carries its effects afterwards.
 * The tracing functions use the strace path unchecked, so SyscallKillsUnavailable must have
 * returned nothing first.
 */
#include "support/syscall_kills.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tev::testing {
namespace {

// The calls of the file work that a job must survive being cut short at;
// "?" lets strace pass over a call the machine does not have.
constexpr const char* kCalls[] = {"rename", "renameat", "renameat2", "link",      "linkat",
                                  "unlink", "unlinkat", "fsync",     "fdatasync", "msync"};

// Gives strace's list form, beginning "?rename,?renameat,?renameat2".
std::string CallList() {
  std::string list;
  for (const char* call : kCalls) list += std::string(list.empty() ? "" : ",") + "?" + call;
  return list;
}

// Takes the first executable match in PATH order, because execve in Run does no search of its own.
std::optional<std::string> Strace() {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string candidate = folder + "/strace";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Returns the raw wait status, to be taken apart with WIFEXITED and its kin. A folder that cannot
// be entered or a program that cannot be started shows up as exit status 127.
int Run(const std::string& folder, std::vector<std::string> argv,
        const std::map<std::string, std::string>& environment) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null_fd = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd < 3; ++fd) ::dup2(null_fd, fd);
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    std::vector<std::string> env;
    for (const auto& [name, value] : environment) env.push_back(name + "=" + value);
    ::execve(argv[0].c_str(), Pointers(argv).data(), Pointers(env).data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// -f follows child processes too, and the "--" keeps strace from reading the command's own
// arguments as options.
std::vector<std::string> Traced(const std::string& strace, const Command& command,
                                std::vector<std::string> options) {
  std::vector<std::string> argv = {strace, "-f", "-qq"};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back("--");
  argv.insert(argv.end(), command.argv.begin(), command.argv.end());
  return argv;
}

// The call's name of a line of a trace without its process id: up to its
// bracket.
std::string CallName(const std::string& line) {
  // A line with no bracket comes back whole, so strace's notes on signals and exits match no call
  // name.
  return line.substr(0, line.find('('));
}

}  // namespace

// Finding strace does not prove that the system lets it trace, so a harmless program is traced
// with the full call list as a trial.
std::optional<std::string> SyscallKillsUnavailable() {
  const std::optional<std::string> strace = Strace();
  if (!strace) return "strace is not installed";
  const int status =
      Run("/",
          {*strace, "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + CallList(), "--", "/bin/true"},
          {});
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "strace may not trace here";
  return std::nullopt;
}

std::map<std::string, int> CountKillPoints(const std::string& folder, const Command& command) {
  std::map<std::string, int> counts;
  for (const std::string& name : TracedCallNames(
           folder, command, std::vector<std::string>(std::begin(kCalls), std::end(kCalls)))) {
    // A new name starts from zero, so calls the run never made have no entry.
    ++counts[name];
  }
  return counts;
}

std::vector<std::pair<std::string, int>> KillPoints(const std::string& folder,
                                                    const Command& command) {
  std::vector<std::pair<std::string, int>> points;
  for (const auto& [call, count] : CountKillPoints(folder, command)) {
    // Numbers start at 1, as strace's "when" does. Two renames and one fsync give (fsync, 1),
    // (rename, 1), (rename, 2): sorted by name, not in the order of the run.
    for (int n = 1; n <= count; ++n) points.emplace_back(call, n);
  }
  return points;
}

// The same call is both traced and injected, and n must be at least 1. The count comes from an
// earlier run, so the folder should start in the same condition for n to land on the same step.
int RunKilledAt(const std::string& folder, const Command& command, const std::string& call, int n) {
  return Run(folder,
             Traced(*Strace(), command,
                    {"-o", "/dev/null", "-e", "trace=" + call, "-e",
                     "inject=" + call + ":signal=KILL:when=" + std::to_string(n)}),
             command.environment);
}

int RunQuietly(const std::string& folder, const Command& command) {
  return Run(folder, command.argv, command.environment);
}

std::vector<std::string> TracedCalls(const std::string& folder, const Command& command,
                                     const std::vector<std::string>& calls) {
  // The process id keeps test processes running side by side from sharing a trace file.
  const std::string trace =
      std::filesystem::temp_directory_path() / ("tev-calls-" + std::to_string(::getpid()) + ".txt");
  std::string list;
  for (const std::string& call : calls) list += (list.empty() ? "?" : ",?") + call;
  Run(folder, Traced(*Strace(), command, {"-y", "-o", trace, "-e", "trace=" + list}),
      command.environment);
  std::vector<std::string> lines;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    // "4242  rename(...": the process id padded with blanks goes; a call
    // cut in two by another process's ("<unfinished ...>", "<... resumed>")
    // is counted at its start.
    const auto start = line.find_first_not_of(' ', line.find(' '));
    // For "4242  rename(" the first blank is at 4 and the call starts at 6. A line without a blank
    // gives npos and is skipped.
    if (start == std::string::npos || line.compare(start, 4, "<...") == 0) continue;
    const std::string call = line.substr(start);
    for (const std::string& name : calls) {
      // The whole name must match, so a renameat line is not taken for rename.
      if (CallName(call) == name) lines.push_back(call);
    }
  }
  std::filesystem::remove(trace);
  return lines;
}

std::vector<std::string> TracedCallNames(const std::string& folder, const Command& command,
                                         const std::vector<std::string>& calls) {
  std::vector<std::string> names;
  for (const std::string& line : TracedCalls(folder, command, calls)) {
    names.push_back(CallName(line));
  }
  return names;
}

}  // namespace tev::testing
