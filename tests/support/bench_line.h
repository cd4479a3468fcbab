#pragma once
// The one line each benchmark prints for scripts/bench to gather:
//   BENCH name=N unit=U ours=X against=B base=Y ratio=X/Y peak_kib=P rise_kib=R
// and the peak memory of a job, for that line.

#include <cstdio>
#include <fstream>
#include <string>

namespace tev::testing {

struct Memory {
  long peak_kib = -1;  // largest resident set while the job ran
  long rise_kib = -1;  // of it, what the job added to the process
};

struct BenchLine {
  const char* name;  // one word
  const char* unit;  // ms, bytes, pct
  double ours;
  const char* against;  // the baseline, one word
  double base;
  Memory memory = {};
};

inline void PrintBench(const BenchLine& b) {
  std::printf(
      "BENCH name=%s unit=%s ours=%.2f against=%s base=%.2f ratio=%.2f peak_kib=%ld "
      "rise_kib=%ld\n",
      b.name, b.unit, b.ours, b.against, b.base, b.base > 0 ? b.ours / b.base : 0.0,
      b.memory.peak_kib, b.memory.rise_kib);
  std::fflush(stdout);
}

// A line of /proc/self/status in KiB ("VmHWM", "VmRSS"); -1 without one.
inline long StatusKib(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
  }
  return -1;
}

// The peak memory of a job run in this process: the kernel's high-water mark
// is set back to the resident set first (Linux 4.0 and later), so the peak
// is the job's, the process's resident memory before it included.
template <typename Job>
Memory MemoryOf(Job job) {
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = StatusKib("VmRSS");
  job();
  const long peak = StatusKib("VmHWM");
  return {peak, peak >= 0 && before >= 0 ? peak - before : -1};
}

}  // namespace tev::testing
