#pragma once
// Today's date and the time of day. The program asks only this interface, so
// tests can set and advance the time (tests/support/fake_clock.h).
#include <cstdint>

namespace tev {

struct DateTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
};

class SystemClock : public Clock {
 public:
  DateTime Now() const override;
};

// Seconds since midnight, with the milliseconds as the fraction.
double SecondsSinceMidnight(const DateTime& t);

// Days from 1970-01-01 to the civil date (negative before it), as
// std::chrono::sys_days counts them, for the years std::chrono::year holds.
// A day past the end of its month runs on into the next (31/02/2026 is 3
// March) and day 0 is the last day of the month before. The four bits of a
// stamp's month also hold 0 and 13-15, which the C++ standard leaves to the
// library: libstdc++ takes 0 as the December before, 13 and 14 as the next
// January and February and 15 as two days past the next 1 March (one past it
// after a 29 February); the clock test pins these.
std::int64_t DayNumber(int year, int month, int day);

}  // namespace tev
