#include "platform/clock.h"
#include "toolkit/boxes.h"
#include "toolkit/key_text.h"

namespace tev {

namespace {
constexpr double kSecondsPerDay = 86400;
}  // namespace

std::string WaitKey(Ui& ui, double seconds) {
  const double start = SecondsSinceMidnight(ui.console.clock().Now());
  for (;;) {
    const std::string key = ui.console.ReadKey();
    if (!key.empty()) return UpperKey(key);
    // The clock of the day starts again at 0 at midnight.
    double waited = SecondsSinceMidnight(ui.console.clock().Now()) - start;
    if (waited < 0) waited += kSecondsPerDay;
    if (waited > seconds) return "";
  }
}

}  // namespace tev
