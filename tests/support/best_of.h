#pragma once
// Timing for the benchmarks, which are disabled by default and print what
// they measure beside a plain read of the same files.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace tev::testing {

// The middle of the values (the upper one of an even count): the figure of
// a job and its anchor taken in turn, which one slow run does not move.
inline double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

// The fastest of a few runs of the job in milliseconds, so that one slow run
// does not decide.
template <typename Job>
double BestOf(int runs, Job job) {
  using Clock = std::chrono::steady_clock;
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const Clock::time_point start = Clock::now();
    job();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

// The fastest of a few `cat` runs over the files (quoted host paths, one
// string), once before to bring them into the page cache; -1 when cat fails.
inline double CatMilliseconds(const std::string& quoted_paths) {
  const std::string cat = "cat " + quoted_paths + " > /dev/null";
  if (std::system(cat.c_str()) != 0) return -1;
  bool failed = false;
  const double ms = BestOf(10, [&] { failed |= std::system(cat.c_str()) != 0; });
  return failed ? -1 : ms;
}

}  // namespace tev::testing
