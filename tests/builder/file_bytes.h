#pragma once
// Reading the builder's files back byte by byte, independent of the
// program's own readers.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bbs_builder/bbs_tree.h"

namespace tev::builder::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline unsigned Word(const Bytes& b, std::size_t at) {
  return b.at(at) | (b.at(at + 1) << 8);
}

inline std::uint32_t Long(const Bytes& b, std::size_t at) {
  return Word(b, at) | (static_cast<std::uint32_t>(Word(b, at + 2)) << 16);
}

// The NUL-terminated text at the offset; fails the lookup past the end.
inline std::string CString(const Bytes& b, std::size_t at) {
  std::string text;
  while (b.at(at) != 0) text += static_cast<char>(b[at++]);
  return text;
}

// A fresh folder for one test, removed afterwards.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix) : path_(TemporaryFolder(prefix)) {}
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::filesystem::path operator/(const std::string& relative) const {
    return path_ + "/" + relative;
  }

 private:
  std::string path_;
};

}  // namespace tev::builder::testing
