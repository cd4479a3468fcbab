#pragma once
// An advisory lock (flock) on a file of its own, held while this process
// runs a job: another process that asks for it learns that the job is
// running rather than interrupted. The lock goes with the process, so a
// process that is killed gives it up; one that ends the lock removes the
// lock file too, so that none is left beside the BBS's files.
#include <optional>
#include <string>
#include <variant>

namespace tev {

class FileLock {
 public:
  FileLock(FileLock&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
    other.fd_ = -1;
  }
  FileLock& operator=(FileLock&&) = delete;
  FileLock(const FileLock&) = delete;
  ~FileLock();

  // Why the lock was not taken: another process holds it, or the lock file
  // could not be opened (errno).
  struct Refusal {
    bool held_elsewhere = false;
    int error = 0;
  };

  // Takes the lock on the file (created when missing; a symbolic link or
  // anything but a regular file is refused) without waiting.
  static std::variant<FileLock, Refusal> Take(const std::string& host_path);

 private:
  FileLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_;
  std::string path_;
};

}  // namespace tev
