/*
 * Reads the host's clock as local calendar fields and turns dates and times into plain numbers for
 * arithmetic.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace tev {

DateTime SystemClock::Now() const {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Taken from the same reading as the seconds, so that both parts describe one moment.
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // A tm counts its years from 1900 and its months from 0.
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,       local.tm_hour,
                  local.tm_min,         local.tm_sec,     static_cast<int>(ms)};
}

namespace {

std::chrono::sys_days CivilDay(int year, int month, int day) {
  return std::chrono::sys_days{std::chrono::year{year} /
                               std::chrono::month{static_cast<unsigned>(month)} /
                               std::chrono::day{static_cast<unsigned>(day)}};
}

}  // namespace

std::int64_t DayNumber(int year, int month, int day) {
  return CivilDay(year, month, day).time_since_epoch().count();
}

double SecondsSinceMidnight(const DateTime& t) {
  // 01:02:03.500 gives (60 + 2) * 60 + 3 + 0.5 = 3723.5.
  return (t.hour * 60 + t.minute) * 60 + t.second + t.millisecond / 1000.0;
}

}  // namespace tev
