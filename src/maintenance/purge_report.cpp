#include "maintenance/purge_report.h"

#include "platform/text.h"

namespace tev {

std::string ReportLine(const PurgedUser& user) {
  return " " + FitText(user.name, 36) + user.reason;
}

void ReportWindow::Add(const PurgedUser& user) {
  if (!out_.Terminal()) return out_.Line(TrimRight(ReportLine(user)), colour_);
  // Each row is cut and blank-filled to the width, so that no line wraps and
  // the window's rows stay where they are.
  shown_.push_back(FitText(ReportLine(user), kWidth));
  if (shown_.size() <= kRows) return out_.Line(shown_.back(), colour_);
  shown_.pop_front();
  out_.BackUp(static_cast<int>(kRows));
  for (const std::string& line : shown_) out_.Line(line, colour_);
}

}  // namespace tev
