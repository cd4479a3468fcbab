/*
 * Reads a shell command's merged output to its end, then reaps it and reduces its wait status to
 * one number.
 */
#include "support/shell_command.h"

#include <sys/wait.h>

#include <cstdio>

namespace tev::testing {

ShellResult RunShell(const std::string& command) {
  ShellResult result;
  // The exec redirects the shell itself, so the whole command line inherits it.
  FILE* pipe = ::popen(("exec 2>&1; " + command).c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    result.output.append(buffer, got);
  }
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  // A quote ends the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace tev::testing
