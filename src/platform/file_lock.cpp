#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tev {
namespace {

constexpr int kTries = 8;

// Whether the open file is still the one the name leads to: a holder that
// was done removed the name, and a lock on the old file would lock nothing.
bool StillNamed(int fd, const std::string& path) {
  struct stat open_file, named;
  return ::fstat(fd, &open_file) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

}  // namespace

FileLock::~FileLock() {
  if (fd_ < 0) return;
  // The name goes while the lock is still held, so that nobody can lock the
  // file it named after it is gone (see StillNamed).
  ::unlink(path_.c_str());
  ::close(fd_);
}

std::variant<FileLock, FileLock::Refusal> FileLock::Take(const std::string& host_path) {
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  for (int tries = 0; tries < kTries; ++tries) {
    int fd = ::open(host_path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    // A lock file another user made may be ours to read only: flock needs
    // no write access.
    if (fd < 0 && errno == EACCES) fd = ::open(host_path.c_str(), O_RDONLY | flags);
    if (fd < 0) return Refusal{false, errno};
    struct stat st;
    const bool stated = ::fstat(fd, &st) == 0;
    if (!stated || !S_ISREG(st.st_mode)) {
      const int error = stated ? EINVAL : errno;
      ::close(fd);
      return Refusal{false, error};
    }
    int locked;
    do {
      locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      const int error = errno;
      ::close(fd);
      return Refusal{error == EWOULDBLOCK, error};
    }
    if (StillNamed(fd, host_path)) return FileLock(fd, host_path);
    ::close(fd);
  }
  return Refusal{true, EWOULDBLOCK};
}

}  // namespace tev
