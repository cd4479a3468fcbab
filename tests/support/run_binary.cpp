/*
 * Forks a child, arranges its descriptors and folder, then replaces it with the program by execve.
 * RunTevBinary drains two pipes until both reach end of file and only then reaps the child, so a
 * child with much to say cannot block against a waiting parent. StartQuietly returns as soon as it
 * has forked and leaves the reaping to its caller.
 */
#include "support/run_binary.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace tev::testing {
namespace {

// The pointers lead into the strings themselves, so texts must outlive the result and stay
// unchanged until execve; the null at the end is how execve finds the end of a list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

BinaryResult RunTevBinary(const std::string& folder, const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& environment,
                          const RunOptions& options) {
  int out_fds[2], error_fds[2];
  if (::pipe(out_fds) != 0) return {};
  if (::pipe(error_fds) != 0) {
    ::close(out_fds[0]);
    ::close(out_fds[1]);
    return {};
  }
  pid_t pid = ::fork();
  if (pid == 0) {
    // Ignored signals stay ignored across execve, so without this the test runner's own settings
    // would reach the binary.
    for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
    if (options.file_size_limit) {
      const rlimit limit{static_cast<rlim_t>(*options.file_size_limit), RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    switch (options.output) {
      case StandardOutput::kPipe:
        ::dup2(out_fds[1], 1);
        break;
      case StandardOutput::kFull:
        ::dup2(::open("/dev/full", O_WRONLY), 1);
        break;
      case StandardOutput::kClosed:
        ::close(1);
        break;
      // With SIGPIPE back at its default, a write here ends a program that does not handle the
      // signal, seen as 128 + 13 = 141.
      case StandardOutput::kBrokenPipe: {
        int broken[2];
        if (::pipe(broken) != 0) ::_exit(127);
        ::close(broken[0]);
        ::dup2(broken[1], 1);
        ::close(broken[1]);
        break;
      }
    }
    ::dup2(error_fds[1], 2);
    // pipe may have handed out 1 or 2 itself if they were free; those numbers now serve as the
    // binary's streams and must stay open.
    for (int fd : {out_fds[0], out_fds[1], error_fds[0], error_fds[1]}) {
      if (fd != 1 && fd != 2) ::close(fd);
    }
    int null_fd = ::open("/dev/null", 0);
    ::dup2(null_fd, 0);
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    std::vector<std::string> env_text;
    for (const auto& [name, value] : environment) env_text.push_back(name + "=" + value);
    std::vector<std::string> args{TEV_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    ::execve(TEV_BINARY, Pointers(args).data(), Pointers(env_text).data());
    ::_exit(127);
  }
  ::close(out_fds[1]);
  ::close(error_fds[1]);
  BinaryResult result;
  // Both pipes at once, so that neither fills up while the other is read.
  pollfd fds[] = {{out_fds[0], POLLIN, 0}, {error_fds[0], POLLIN, 0}};
  std::string* texts[] = {&result.standard_output, &result.errors};
  int open_pipes = 2;
  while (open_pipes > 0 && ::poll(fds, 2, -1) > 0) {
    for (int i = 0; i < 2; ++i) {
      // Any event leads to a read, since a closed pipe may report POLLHUP without POLLIN.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        ::close(fds[i].fd);
        // poll passes over negative descriptors, so the finished pipe no longer wakes the loop.
        fds[i].fd = -1;
        --open_pipes;
      }
    }
  }
  result.output = result.standard_output + result.errors;
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A run ended by SIGKILL gives 128 + 9 = 137.
  result.errorlevel = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

pid_t StartQuietly(const std::string& folder, std::vector<std::string> command) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null_fd = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd < 3; ++fd) ::dup2(null_fd, fd);
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    // An empty list still yields the closing null, which is a valid empty environment.
    std::vector<std::string> no_environment;
    ::execve(command[0].c_str(), Pointers(command).data(), Pointers(no_environment).data());
    ::_exit(127);
  }
  return pid;
}

}  // namespace tev::testing
