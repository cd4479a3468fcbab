/*
 * Makes a uniquely named temporary folder, roots the file services in it and deletes it with its
 * contents at the end.
 */
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

namespace tev::testing {

namespace {

std::filesystem::path MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tev-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make " << pattern;
  return pattern;
}

}  // namespace

// The path is read back from the file services, so files must stay declared before path_ in the
// class.
ScratchFolder::ScratchFolder()
    : files(DosNames([](const std::string&) { return std::optional<std::string>(); },
                     MakeFolder().string())),
      path_(files.names().CurrentDirectory()) {}

ScratchFolder::~ScratchFolder() {
  // With an error code a failed removal cannot throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::Host(const std::string& name) const {
  // Joining an empty name would add a trailing slash.
  return name.empty() ? path_.string() : (path_ / name).string();
}

void ScratchFolder::Write(const std::string& name, const Bytes& bytes) const {
  WriteBytes(path_ / name, bytes);
}

void ScratchFolder::Write(const std::string& name, const std::string& text) const {
  WriteBytes(path_ / name, text);
}

Bytes ScratchFolder::Read(const std::string& name) const {
  return ReadBytes(path_ / name);
}

}  // namespace tev::testing
