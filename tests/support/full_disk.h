#pragma once
// A disk that is full beyond a size, for the life of the object: no file of
// the process grows past the limit, and a write beyond it fails (EFBIG, as
// ENOSPC would) instead of raising SIGXFSZ. Needs no mount, so it works as
// root; nothing else in the process may write files meanwhile.
#include <sys/resource.h>

#include <csignal>

namespace tev::testing {

class FullDisk {
 public:
  explicit FullDisk(rlim_t room) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{room, previous_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previous_handler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit previous_{};
  void (*previous_handler_)(int) = nullptr;
};

}  // namespace tev::testing
