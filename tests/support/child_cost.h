#pragma once
// The time and peak memory of a program run as a child, for the benchmarks
// that start the real binary, and the large BBS they run it on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bbs_builder/bbs_tree.h"
#include "support/run_binary.h"

namespace tev::testing {

struct Cost {
  double ms = 1e300;
  long peak_kb = 0;  // the child's largest resident set
};

inline Cost Best(const Cost& a, const Cost& b) {
  return {std::min(a.ms, b.ms), std::max(a.peak_kb, b.peak_kb)};
}

inline double MiB(long kilobytes) {
  return static_cast<double>(kilobytes) / 1024.0;
}

// Flushes the file to the disk; false when it cannot be.
inline bool FlushFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  const bool flushed = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  return flushed;
}

// Runs the program in the folder, its output thrown away, then flushes the
// files it wrote (named in the folder); the time of both, and the child's
// peak memory.
inline Cost RunChild(const std::string& folder, const std::vector<std::string>& command,
                     const std::vector<std::string>& written = {}) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const pid_t pid = StartQuietly(folder, command);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command[0];
  for (const std::string& name : written) EXPECT_TRUE(FlushFile(folder + "/" + name)) << name;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return {ms, usage.ru_maxrss};
}

// Writes a tree of 65,000 sample users in a child process: a child forked
// from a test that held the tree's records would start with them in its
// peak memory.
inline void WriteLargeTree(const std::string& root) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    builder::BbsTree tree;
    tree.root = root;
    for (int n = 0; n < 65000; ++n) tree.users.push_back(builder::SampleUser(n));
    ::_exit(tree.Write().empty() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace tev::testing
