#pragma once
// A new version of a file, written whole under a temporary name beside it
// and then put in its place in one step: at every instant the file's name
// holds the complete old file or the complete new one. Jobs that replace
// several files flush every replacement first and commit them after. A file
// that is a symbolic link is replaced where the link points: the temporary
// lies beside the link's target, and the link stays.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/file_identity.h"
#include "platform/files.h"

namespace tev {

// The step of a replacement that failed.
enum class ReplaceStep {
  kCreate,  // the temporary file could not be created
  kWrite,   // writing or flushing the temporary file
  kBackup,  // keeping the old file under the backup name
  kRename,  // renaming the temporary file over the file
};

struct ReplaceFailure {
  ReplaceStep step;
  int error;  // the system's errno
};

class ReplacementFile {
 public:
  // Creates the temporary file empty (a leftover of that name is replaced),
  // with the permissions and, where the system allows, the owner of the file
  // it replaces. A temporary name that is the file's own fails at once.
  ReplacementFile(const Files& files, const std::string& dos_name,
                  const std::string& temporary_name);
  // Removes the temporary file unless it was committed.
  ~ReplacementFile();

  // The host paths a replacement of the file would use, before it is made:
  // the file (a link's target) and the temporary file beside it. Empty when
  // a name cannot be mapped.
  struct HostPaths {
    std::string path, temporary;
  };
  static HostPaths PathsOf(const Files& files, const std::string& dos_name,
                           const std::string& temporary_name);
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Large writes: the cost of a replacement is then the cost of the bytes.
  // A piece of this size or more goes straight to the file.
  static constexpr std::size_t kWriteBlock = std::size_t{1} << 20;

  // Appends the bytes, gathered into large writes. False once any step has
  // failed.
  bool Write(std::span<const std::uint8_t> bytes);
  // Writes out what is gathered and flushes the temporary file to the disk.
  bool Flush();
  // After Flush: keeps the old file under the backup name, if one is given
  // (a previous backup is replaced; a hard link, or a flushed copy where the
  // file system has no links), renames the temporary file over the file and
  // flushes the folder. True once the name holds the new file; on false the
  // old file is as it was.
  bool Commit(const std::optional<std::string>& backup_name = std::nullopt);
  // Removes the temporary file; the old file stays as it was.
  void Abandon();
  // After Flush: the temporary file is left for a job record to put in
  // place (or remove); this object no longer removes it.
  void HandOver();

  // The host paths of the file (a link's target) and of the temporary file.
  const std::string& path() const { return path_; }
  const std::string& temporary() const { return temporary_; }
  // The temporary file as it is on the disk; nothing before it is created.
  std::optional<FileIdentity> Identity() const;

  // The first failure, if any.
  const std::optional<ReplaceFailure>& failure() const { return failure_; }

 private:
  // Whether the temporary file is open and nothing has failed.
  bool Open() const;
  bool Fail(ReplaceStep step, int error);
  bool WriteAtEnd(std::span<const std::uint8_t> bytes);
  bool WriteOut();  // the gathered bytes

  const Files& files_;
  std::string path_, temporary_;
  std::optional<File> file_;
  bool created_ = false, flushed_ = false;
  bool committed_ = false;  // or handed over
  std::uint64_t written_ = 0;
  std::vector<std::uint8_t> pending_;
  std::optional<ReplaceFailure> failure_;
};

// Puts a whole, flushed temporary file in the place of the file (host
// paths): the old file is kept under the backup name first, if one is given
// (a previous backup replaced; a hard link, or a flushed copy where the file
// system has no links), then the temporary file is renamed over the file and
// the folder flushed. Nothing on success; on failure the file is as it was.
std::optional<ReplaceFailure> PutInPlace(const std::string& temporary, const std::string& path,
                                         const std::string& backup);

}  // namespace tev
