#pragma once
// Today's date and the time of day. The program asks only this interface, so
// tests can set and advance the time.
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

// Seconds since midnight, with the milliseconds as the fraction.
double SecondsSinceMidnight(const DateTime& t);

// Days from the civil date to 1970-01-01 (negative before it).
std::int64_t DayNumber(int year, int month, int day);

// Whole days from the first date to the second.
std::int64_t DaysBetween(const DateTime& from, const DateTime& to);

}  // namespace tev
