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

// Days from the civil date to 1970-01-01 (negative before it).
std::int64_t DayNumber(int year, int month, int day);

}  // namespace tev
