/*
 * Makes a temporary folder, roots the file services in it, and writes or removes input files
 * there. The folder's path is kept only as the current directory of the names in files, which the
 * writes, the removals, the destructor and FuzzProgram read back. A folder that cannot be made or
 * a failed write aborts the process, while failed removals are ignored.
 */
#include "support/fuzz_folder.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

namespace tev::fuzz {

namespace {

std::string MakeFolder() {
  // mkdtemp replaces the six X's in place, so this string becomes the folder's real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "tev-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror(pattern.c_str());
    std::abort();
  }
  return pattern;
}

Environment NoEnvironment() {
  return [](const std::string&) { return std::optional<std::string>(); };
}

}  // namespace

FuzzFolder::FuzzFolder() : files(DosNames(NoEnvironment(), MakeFolder())) {}

FuzzFolder::~FuzzFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(files.names().CurrentDirectory(), ignored);
}

void FuzzFolder::Write(const std::string& name, std::span<const std::uint8_t> bytes) const {
  const std::filesystem::path path = std::filesystem::path(files.names().CurrentDirectory()) / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::perror(path.c_str());
    std::abort();
  }
}

void FuzzFolder::Remove(const std::string& name) const {
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::path(files.names().CurrentDirectory()) / name, ignored);
}

const FuzzFolder& Folder() {
  // Built on the first call and destroyed at normal exit; an abort skips the destructor and leaves
  // the folder behind.
  static const FuzzFolder folder;
  return folder;
}

FuzzProgram::FuzzProgram() : Harness(Folder().files.names().CurrentDirectory()) {}

}  // namespace tev::fuzz
