/*
 * Maps DOS names to host paths and writes files there; text goes through the binary writer, which
 * makes the folders and reports failure.
 */
#include "bbs_builder/tree_files.h"

#include <filesystem>
#include <fstream>

#include "platform/dos_names.h"

namespace tev::builder {

std::string TreePath(const std::string& root, const std::string& dos_name) {
  auto every_drive_is_root = [root](const std::string&) -> std::optional<std::string> {
    return root;
  };
  return DosNames(every_drive_is_root, root).HostPath(dos_name);
}

bool MakeFolder(const std::string& host_path) {
  std::error_code error;
  std::filesystem::create_directories(host_path, error);
  // create_directories also returns false for a folder already there, so the disk decides.
  return std::filesystem::is_directory(host_path, error);
}

bool WriteTreeFile(const std::string& host_path, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path path(host_path);
  // A bare file name has no parent, and MakeFolder fails on an empty path.
  if (path.has_parent_path() && !MakeFolder(path.parent_path().string())) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error still shows in the result.
  out.close();
  return static_cast<bool>(out);
}

bool WriteTextFile(const std::string& host_path, const std::vector<std::string>& lines) {
  std::vector<std::uint8_t> bytes;
  // "AB" and an empty line give 41 42 0D 0A 0D 0A.
  for (const std::string& line : lines) {
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return WriteTreeFile(host_path, bytes);
}

}  // namespace tev::builder
