#pragma once
// How many read calls this process has made, from the kernel's I/O
// accounting (/proc/self/io), so that a test can tell a job that reads a
// file in large blocks from one that reads it record by record.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace tev::testing {

// Nothing when the kernel keeps no such count.
inline std::optional<std::uint64_t> ReadCalls() {
  std::ifstream io("/proc/self/io");
  std::string name;
  std::uint64_t value = 0;
  while (io >> name >> value) {
    if (name == "syscr:") return value;
  }
  return std::nullopt;
}

}  // namespace tev::testing
