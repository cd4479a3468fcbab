#pragma once
// The clock of the tests: a time that stands still until a test sets it or
// moves it on.
#include <cstdint>

#include "platform/clock.h"

namespace tev {

class FakeClock : public Clock {
 public:
  explicit FakeClock(DateTime now = {2026, 12, 21, 10, 30, 0, 0}) : now_(now) {}
  DateTime Now() const override { return now_; }
  void Set(DateTime now) { now_ = now; }
  // Moves the time on, rolling over midnight into the next day.
  void Advance(std::int64_t milliseconds);

 private:
  DateTime now_;
};

}  // namespace tev
