#pragma once
// The time and peak memory of a program run as a child, for the benchmarks
// that start the real binary, and the large BBS they run it on.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Runs the program in the folder, its output thrown away; its time and peak
// memory.
inline Cost RunChild(const std::string& folder, const std::vector<std::string>& command) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const pid_t pid = StartQuietly(folder, command);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command[0];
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
