#pragma once
// The exit statuses of the Unix form of the command line, options and
// commands alike, each its own number so that a script can tell them apart.
// The DOS switches keep the errorlevels of the BBS's tools.

namespace tev {

enum class ExitStatus : int {
  kDone = 0,
  kFailure = 1,         // the failure exit, a missing file, a report that was lost
  kRefused = 2,         // a node on line, a job that may not run now
  kNothingMatched = 3,  // no user passed the filter, or the USER given is not there
  kUsage = 4,           // a command line that cannot be read
};

constexpr int Errorlevel(ExitStatus status) {
  return static_cast<int>(status);
}

}  // namespace tev
