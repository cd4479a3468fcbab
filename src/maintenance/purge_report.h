#pragma once
// The batch purge's window of purged users: the last twelve shown under the
// heading, the oldest dropped from the top. When the output is no terminal
// every user is a plain line of its own.
#include <deque>
#include <string>

#include "maintenance/purge_pass.h"
#include "platform/line_output.h"

namespace tev {

// " ", the name blank-padded to 36, the reason: the name under "Purging:",
// the reason under "Reason:".
std::string ReportLine(const PurgedUser& user);

class ReportWindow {
 public:
  ReportWindow(LineOutput& out, int colour) : out_(out), colour_(colour) {}
  void Add(const PurgedUser& user);

 private:
  static constexpr std::size_t kRows = 12;
  static constexpr std::size_t kWidth = 79;
  LineOutput& out_;
  int colour_;
  std::deque<std::string> shown_;
};

}  // namespace tev
