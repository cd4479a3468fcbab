#pragma once
// A fresh folder under the system's temporary directory for one test, with
// the program's file services rooted in it; removed with everything in it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"

namespace tev::testing {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  void Write(const std::string& name, const std::string& text) const;
  std::vector<std::uint8_t> Read(const std::string& name) const;

  // Relative DOS names resolve inside the folder.
  Files files;

 private:
  std::filesystem::path path_;
};

}  // namespace tev::testing
