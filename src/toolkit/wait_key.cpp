#include "platform/clock.h"
#include "toolkit/boxes.h"
#include "toolkit/key_text.h"

namespace tev {

namespace {
constexpr double kSecondsPerDay = 86400;
}  // namespace

std::string WaitKey(Tev& tev, double seconds) {
  const double start = SecondsSinceMidnight(tev.console.clock().Now());
  for (;;) {
    const std::string key = tev.console.ReadKey();
    if (!key.empty()) return UpperKey(key);
    // The clock of the day starts again at 0 at midnight.
    double waited = SecondsSinceMidnight(tev.console.clock().Now()) - start;
    if (waited < 0) waited += kSecondsPerDay;
    if (waited > seconds) return "";
  }
}

}  // namespace tev
