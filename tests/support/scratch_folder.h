#pragma once
// The one scratch folder of the tests: a fresh folder under the system's
// temporary directory for one test, with the program's file services rooted
// in it; removed with everything in it.
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "support/bytes.h"

namespace tev::testing {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder, or a name inside it, as a host path.
  std::string Host(const std::string& name = "") const;
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  void Write(const std::string& name, const Bytes& bytes) const;
  void Write(const std::string& name, const std::string& text) const;
  Bytes Read(const std::string& name) const;

  // Relative DOS names resolve inside the folder.
  Files files;

 private:
  std::filesystem::path path_;
};

}  // namespace tev::testing
