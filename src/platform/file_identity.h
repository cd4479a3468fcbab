#pragma once
// What tells one file from another on the host: the device and inode that a
// name leads to, and the file's length at that moment. A job keeps them for
// the files it will replace or grow, so that a later run can tell whether a
// name still holds the file the job read, the job's new one, or neither.
#include <cstdint>
#include <optional>
#include <string>

namespace tev {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;

  // The same file, whatever its length now.
  bool SameFile(const FileIdentity& other) const {
    return device == other.device && inode == other.inode;
  }
  bool operator==(const FileIdentity&) const = default;
};

// The regular file the host path leads to (through symbolic links); nothing
// when no regular file is there.
std::optional<FileIdentity> IdentityOf(const std::string& host_path);
// The same for an open file.
std::optional<FileIdentity> IdentityOf(int descriptor);

// Where a chain of symbolic links that ends in the path's last component
// leads: replacing a file that is a link replaces what it points at, and the
// link stays. The path itself when it is no link or leads nowhere.
std::string LinkTarget(const std::string& host_path);

// The folder of a host path and its last component.
std::string FolderOf(const std::string& host_path);
std::string LastComponent(const std::string& host_path);

}  // namespace tev
