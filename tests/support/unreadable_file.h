#pragma once
// A file that opens as a regular file and fails every read with an I/O
// error: a link to the reading process's own memory, whose low offsets no
// mapping covers. Permissions cannot give this, since the tests may run as
// root.
#include <filesystem>

namespace tev::testing {

inline void MakeUnreadable(const std::filesystem::path& path) {
  std::filesystem::remove(path);
  std::filesystem::create_symlink("/proc/self/mem", path);
}

}  // namespace tev::testing
