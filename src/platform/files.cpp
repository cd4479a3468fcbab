/*
 * Gives the program its file access under DOS names. A Files method gets the host path from
 * HostPath, where an empty result counts as no file, and then works on that path or opens a File,
 * which owns the descriptor and closes it when destroyed. Open, ReadAt and WriteAt report failure
 * by their result and leave the reason in errno; ReadOrFail ends the program instead. Whole texts
 * are read by offset from a regular file or as a stream that may be a pipe, and both are split by
 * the same line rules.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/replacement_file.h"

namespace tev {
namespace {

// The lines of a text without their line ends (CR LF or LF); a Ctrl+Z ends
// the text.
std::vector<std::string> TextLines(std::span<const std::uint8_t> bytes) {
  std::vector<std::string> lines;
  std::string line;
  // Tells an unfinished last line from the nothing after a final line end: "A\r\n" gives one line,
  // "A\r\nB" gives two.
  bool pending = false;
  for (std::uint8_t b : bytes) {
    if (b == 0x1A) break;
    if (b == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
      pending = false;
    } else {
      line += static_cast<char>(b);
      pending = true;
    }
  }
  if (pending) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    // The old descriptor is closed before it is overwritten, and the source is left with -1, so
    // that one owner alone closes the new one.
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::size_t> File::ReadAt(std::uint64_t offset,
                                        std::span<std::uint8_t> buffer) const {
  std::size_t done = 0;
  // pread may return less than was asked for, so the loop goes on to the end of the file. A count
  // below the buffer's size therefore means the end was reached, not an error.
  while (done < buffer.size()) {
    ssize_t n =
        ::pread(fd_, buffer.data() + done, buffer.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

bool File::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n =
        ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing sets no errno, so a reason is supplied for the caller to report.
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool File::ZeroSlots(std::span<const std::uint64_t> offsets, std::size_t width) {
  if (offsets.empty()) return true;
  const std::uint64_t length = Length();
  // Slots must lie inside the file's present length, because the mapping ends there and cannot
  // grow the file. An empty file, or one opened for writing only, cannot be mapped this way and
  // takes the fallback.
  void* pages = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (pages == MAP_FAILED) {
    // Files that cannot be mapped get one write per slot.
    const std::vector<std::uint8_t> zeros(width);
    for (const std::uint64_t offset : offsets) {
      if (!WriteAt(offset, zeros)) return false;
    }
    return true;
  }
  auto* bytes = static_cast<std::uint8_t*>(pages);
  for (const std::uint64_t offset : offsets) std::fill_n(bytes + offset, width, 0);
  // Success here means that the mapping is released; waiting for the disk is left to Flush.
  return ::munmap(pages, length) == 0;
}

std::size_t ReadOrFail(const File& file, std::uint64_t offset, std::span<std::uint8_t> buffer,
                       Failure failure) {
  const auto got = file.ReadAt(offset, buffer);
  if (!got) Fail(failure, FileFailure("Cannot read", file.Path()));
  // A short count is passed on, so the caller has to decide whether a file that ends early is an
  // error.
  return *got;
}

std::uint64_t File::Length() const {
  struct stat st;
  // A caller cannot tell a failed fstat from an empty file.
  if (::fstat(fd_, &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

bool File::Flush() {
  return ::fsync(fd_) == 0;
}

bool File::Truncate(std::uint64_t length) {
  int result;
  do {
    // ftruncate also lengthens: a length past the end adds zero bytes.
    result = ::ftruncate(fd_, static_cast<off_t>(length));
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

bool Files::Exists(const std::string& dos_name) const {
  std::string path = HostPath(dos_name);
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Files::Readable(const std::string& dos_name) const {
  std::string path = HostPath(dos_name);
  struct stat st;
  // Anything but a folder passes, so a pipe or device that Exists refuses is accepted here.
  // Permissions are not tested.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool Files::Missing(const std::string& dos_name) const {
  std::string path = HostPath(dos_name);
  struct stat st;
  // Only a certain absence counts. A stat that fails for another reason, such as a folder that may
  // not be searched, gives false here and in Exists alike.
  return path.empty() || (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR));
}

bool Files::AnyMatches(const std::string& dos_pattern) const {
  return !Matches(dos_pattern, true).empty();
}

std::vector<std::string> Files::Matching(const std::string& dos_pattern) const {
  return Matches(dos_pattern, false);
}

std::vector<std::string> Files::Matches(const std::string& dos_pattern, bool first_only) const {
  std::string pattern = dos_pattern;
  std::string folder;
  // The colon counts as a separator, so C:*.BAK splits into the folder C: and the pattern *.BAK.
  auto cut = pattern.find_last_of("\\/:");
  if (cut != std::string::npos) {
    folder = pattern.substr(0, cut + 1);
    pattern = pattern.substr(cut + 1);
  }
  std::string host_folder = HostPath(folder.empty() ? "." : folder);
  if (host_folder.empty()) return {};
  DIR* dir = ::opendir(host_folder.c_str());
  if (!dir) return {};
  std::vector<std::string> found;
  // As on DOS, a final .* also takes names without an extension: USER.* is tried on a file named
  // USER as plain USER.
  const bool any_extension = pattern.size() >= 2 && pattern.ends_with(".*");
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (MatchesWildcard(pattern, name) ||
        (any_extension && name.find('.') == std::string::npos &&
         MatchesWildcard(pattern.substr(0, pattern.size() - 2), name))) {
      // The folder is kept as the caller spelled it, so a result is again a DOS name. The order is
      // that of readdir, unsorted.
      found.push_back(folder + name);
      if (first_only) break;
    }
  }
  ::closedir(dir);
  return found;
}

std::optional<File> Files::Open(const std::string& dos_name, OpenMode mode, Links links) const {
  std::string path = HostPath(dos_name);
  if (path.empty()) {
    errno = ENOENT;
    return std::nullopt;
  }
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::kRead:
      flags |= O_RDONLY;
      break;
    case OpenMode::kWrite:
      flags |= O_WRONLY;
      break;
    case OpenMode::kReadWrite:
      flags |= O_RDWR;
      break;
    case OpenMode::kCreate:
      // An existing file loses its content at the open, before anything is written.
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
  }
  // Not blocking on a pipe that has no other end: it is refused below.
  flags |= O_NONBLOCK;
  // This concerns the last component only; links among the folders above it are still followed.
  if (links == Links::kRefuse) flags |= O_NOFOLLOW;
  int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) return std::nullopt;
  struct stat st;
  const bool stated = ::fstat(fd, &st) == 0;
  if (!stated || !S_ISREG(st.st_mode)) {
    // A folder opens for reading; say why it is no file all the same.
    const int why = !stated ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    // Set after the close, which may change errno itself.
    errno = why;
    return std::nullopt;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return File(fd, dos_name);
}

std::optional<std::uint64_t> Files::Length(const std::string& dos_name) const {
  auto file = Open(dos_name, OpenMode::kRead);
  if (!file) return std::nullopt;
  return file->Length();
}

bool Files::Delete(const std::string& dos_name) const {
  std::string path = HostPath(dos_name);
  // unlink removes the name: of a symbolic link the link goes and its target stays.
  return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool Files::Replace(const std::string& dos_name, const std::string& temporary_name,
                    std::span<const std::uint8_t> bytes) const {
  ReplacementFile replacement(*this, dos_name, temporary_name);
  // Commit is not reached when the write fails.
  return replacement.Write(bytes) && replacement.Commit();
}

std::optional<std::vector<std::string>> Files::ReadLines(const std::string& dos_name) const {
  auto file = Open(dos_name, OpenMode::kRead);
  if (!file) return std::nullopt;
  // To the end: a length taken beforehand may be out of date, or 0 for a
  // special file.
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 64 * 1024> block;
  while (true) {
    // The count of bytes gathered so far is also the next offset.
    const auto got = file->ReadAt(bytes.size(), block);
    if (!got) return std::nullopt;
    bytes.insert(bytes.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(*got));
    // ReadAt fills the block unless the file ends, so a short block is the last. A file of exactly
    // 64 KiB takes a second, empty read.
    if (*got < block.size()) break;
  }
  return TextLines(bytes);
}

std::optional<std::string> Files::ReadStream(const std::string& dos_name) const {
  const std::string path = HostPath(dos_name);
  if (path.empty()) return std::nullopt;
  // Without O_NONBLOCK, opening a named pipe waits here until a writer opens it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Owns the descriptor from here on, so each return below closes it.
  File file(fd);
  // A pipe has no offsets to read at: one read after the other.
  std::string bytes;
  std::array<char, 64 * 1024> block;
  for (;;) {
    const ssize_t got = ::read(fd, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;  // a folder fails here too
    if (got == 0) break;
    bytes.append(block.data(), static_cast<std::size_t>(got));
  }
  return bytes;
}

std::optional<std::vector<std::string>> Files::ReadStreamLines(const std::string& dos_name) const {
  const std::optional<std::string> bytes = ReadStream(dos_name);
  if (!bytes) return std::nullopt;
  return TextLines(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
}

bool Files::AppendLine(const std::string& dos_name, const std::string& text) const {
  std::string path = HostPath(dos_name);
  if (path.empty()) return false;
  // With O_APPEND the system places the write at the end of the file as it then is, even when
  // another process has added to it since the open.
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  File file(fd);
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return false;
  }
  // Text and line end go out in a single write, so that another appender does not get between
  // them. A short write counts as failure and is not retried.
  const std::string line = text + "\r\n";
  return ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

bool FlushFolderOf(const std::string& host_path) {
  const auto slash = host_path.rfind('/');
  const std::string folder = slash == 0 ? "/" : host_path.substr(0, slash);
  // A file's name is stored in its folder, so flushing the file alone does not make a new or
  // changed name last.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0;
  ::close(fd);
  return flushed;
}

std::string FileErrorText() {
  // errno is read as it stands, so call this before another library call can change it.
  return std::strerror(errno);
}

}  // namespace tev
