/*
 * Shows the buffer when keys are read or a job reports progress.
 */
#include "platform/console.h"

#include <cmath>

namespace tev {

void Console::Flush() {
  display_.Show(screen_);
  last_flush_ = SecondsSinceMidnight(clock_.Now());
}

std::string Console::ReadKey() {
  if (screen_.Dirty()) Flush();
  return keyboard_.NextKey(kIdleWaitMs);
}

void Console::ShowProgress() {
  const double now = SecondsSinceMidnight(clock_.Now());
  // The absolute value copes with midnight, where the seconds fall from about 86399 to 0.
  if (screen_.Dirty() && std::fabs(now - last_flush_) * 1000 >= kProgressIntervalMs) Flush();
}

std::string Console::PollKey() {
  ShowProgress();
  return keyboard_.NextKey(0);
}

}  // namespace tev
