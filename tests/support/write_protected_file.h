#pragma once
// A file that opens for reading and writing, reads as it was written and
// refuses every write (EPERM), also to root, for whom permission bits stop
// nothing: the name is a link to a sealed in-memory file of this process.
// The bytes stay readable through the link for the life of the object.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/bytes.h"

namespace tev::testing {

class WriteProtectedFile {
 public:
  // Puts the link in place of the file at the path, holding its bytes.
  explicit WriteProtectedFile(const std::filesystem::path& path) : path_(path) {
    const Bytes bytes = ReadBytes(path);
    fd_ = ::memfd_create("write-protected", MFD_ALLOW_SEALING | MFD_CLOEXEC);
    if (fd_ >= 0 &&
        ::write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
      ::fcntl(fd_, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL);
    }
    std::filesystem::remove(path);
    std::filesystem::create_symlink("/proc/self/fd/" + std::to_string(fd_), path);
  }
  // A plain file with the bytes again.
  ~WriteProtectedFile() {
    const Bytes bytes = ReadBytes(path_);
    std::filesystem::remove(path_);
    WriteBytes(path_, bytes);
    ::close(fd_);
  }
  WriteProtectedFile(const WriteProtectedFile&) = delete;
  WriteProtectedFile& operator=(const WriteProtectedFile&) = delete;

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace tev::testing
