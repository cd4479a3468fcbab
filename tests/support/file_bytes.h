#pragma once
// The bytes of a file as a string, for comparing whole files before and
// after a run; empty when there is no such file (or a folder has its name).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tev::testing {

inline std::string FileBytes(const std::filesystem::path& path) {
  if (!std::filesystem::is_regular_file(path)) return {};
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tev::testing
