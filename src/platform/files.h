#pragma once
// File services on DOS names. Every transfer opens the file, transfers and
// closes it again; there are no locks, since BBS nodes may hold the same
// files open. Nothing here builds a shell command.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/dos_names.h"
#include "platform/failure.h"

namespace tev {

enum class OpenMode {
  kRead,       // shared, read-only
  kWrite,      // shared, write access to an existing file
  kReadWrite,  // read and write an existing file
  kCreate,     // create or truncate, read and write
};

// Whether an open goes through a symbolic link that is the name's last
// component. Files that a job writes into beside the ones it replaces
// (last-read files, the log) are refused as links, so that a link cannot
// send the job's writes into another file.
enum class Links { kFollow, kRefuse };

// An open file; closed when it goes out of scope.
class File {
 public:
  // The path names the file in messages about it.
  explicit File(int fd, std::string path = {}) : fd_(fd), path_(std::move(path)) {}
  File(File&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) { other.fd_ = -1; }
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  // Bytes read at the offset; fewer than asked at the end of the file, and
  // nothing when the read fails: an I/O error is not the end of the file.
  std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const;
  // True when every byte was written.
  bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  std::uint64_t Length() const;
  // Zeros `width` bytes at each offset, all of which lie inside the file:
  // stored straight into the file's pages, so that many small slots cost no
  // system call each, and nothing else in the file is read or written back.
  // True when every slot was cleared.
  bool ZeroSlots(std::span<const std::uint64_t> offsets, std::size_t width);
  // Cuts the file to the length (or extends it with zeros); true on success.
  bool Truncate(std::uint64_t length);
  // Flushes what was written to the disk; true on success.
  bool Flush();
  // For the few system calls this class does not wrap.
  int Descriptor() const { return fd_; }
  const std::string& Path() const { return path_; }

 private:
  int fd_;
  std::string path_;
};

// ReadAt for a reader that cannot go on without the bytes: a read that fails
// ends through the failure exit with the failure given, naming the file and
// the system's reason.
std::size_t ReadOrFail(const File& file, std::uint64_t offset, std::span<std::uint8_t> buffer,
                       Failure failure);

class Files {
 public:
  explicit Files(DosNames names) : names_(std::move(names)) {}

  const DosNames& names() const { return names_; }
  std::string HostPath(const std::string& dos_name) const { return names_.HostPath(dos_name); }
  // See DosNames::ChangeDirectory.
  bool ChangeDirectory(const std::string& dos_name) { return names_.ChangeDirectory(dos_name); }

  bool Exists(const std::string& dos_name) const;
  // Whether the name is something to read a text from: a file, a pipe or
  // FIFO, a device (/dev/stdin); not a folder, and not nothing.
  bool Readable(const std::string& dos_name) const;
  // Whether nothing at all has the name, so that a failed open means "no
  // such file" rather than a fault (a folder of the name is not missing).
  bool Missing(const std::string& dos_name) const;
  // Whether any file in the pattern's folder matches its last component
  // ("ACTIVE*.BBS"), in any case. "*.*" also matches names without a dot.
  bool AnyMatches(const std::string& dos_pattern) const;
  // The names that match, each as the pattern's folder followed by the name
  // as it is spelled on disk, in the order the folder lists them.
  std::vector<std::string> Matching(const std::string& dos_pattern) const;

  // Only a regular file opens (a folder, a pipe or a device is refused).
  std::optional<File> Open(const std::string& dos_name, OpenMode mode,
                           Links links = Links::kFollow) const;
  // The length of a file, or nothing when it cannot be opened.
  std::optional<std::uint64_t> Length(const std::string& dos_name) const;
  bool Delete(const std::string& dos_name) const;
  // Makes the file hold exactly the bytes without a moment in which it is
  // incomplete: they are written whole to the temporary file beside it and
  // flushed, the temporary file is renamed over the file (keeping its
  // permissions) and the folder flushed (a ReplacementFile without backup). False when a step
  // fails; the old file is then as it was and the temporary file gone.
  bool Replace(const std::string& dos_name, const std::string& temporary_name,
               std::span<const std::uint8_t> bytes) const;

  // The lines of a text file without their line ends (CR LF or LF); a
  // Ctrl+Z ends the text. Nothing when the file cannot be opened or read.
  std::optional<std::vector<std::string>> ReadLines(const std::string& dos_name) const;
  // The bytes of anything Readable, read once from where it stands to its
  // end: a FIFO waits for its writer, as any reader of it does. Nothing when
  // it cannot be opened or read.
  std::optional<std::string> ReadStream(const std::string& dos_name) const;
  // Its lines, as ReadLines gives them.
  std::optional<std::vector<std::string>> ReadStreamLines(const std::string& dos_name) const;
  // Appends the text and CR LF in one write, creating the file when needed;
  // a name that is a symbolic link or no regular file is refused.
  bool AppendLine(const std::string& dos_name, const std::string& text) const;

 private:
  // The matches of the pattern, the first only when told so.
  std::vector<std::string> Matches(const std::string& dos_pattern, bool first_only) const;

  DosNames names_;
};

// Why the last file operation that failed failed, in the system's words
// ("Read-only file system", "No space left on device"), for messages.
std::string FileErrorText();

// Makes the names created, linked or renamed in the folder of the host path
// last through a crash. False when the folder cannot be flushed.
bool FlushFolderOf(const std::string& host_path);

}  // namespace tev
