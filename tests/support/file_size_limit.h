#pragma once
// A full disk for one test: while the guard lives, no file of this process
// can grow beyond the limit. A write that crosses it is cut short and the
// next one fails, as on a disk that fills up mid-write; the kernel enforces
// it for root too, unlike permission bits.
#include <sys/resource.h>

#include <csignal>
#include <cstdint>

namespace tev::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // The write fails with EFBIG instead of the signal ending the process.
    saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, saved_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*saved_handler_)(int) = SIG_DFL;
};

}  // namespace tev::testing
