#include "support/bytes.h"

#include <fstream>
#include <iterator>

namespace tev::testing {

Bytes ReadBytes(const std::filesystem::path& path) {
  const std::string bytes = FileBytes(path);
  return Bytes(bytes.begin(), bytes.end());
}

// In one read of the file's size: a byte-wise read of a user file of 65,000
// users costs a fault run more than the jobs it checks.
std::string FileBytes(const std::filesystem::path& path) {
  if (!std::filesystem::is_regular_file(path)) return {};
  std::ifstream in(path, std::ios::binary);
  std::string bytes(std::filesystem::file_size(path), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().string()] = FileBytes(entry.path());
  }
  return files;
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  WriteBytes(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace tev::testing
