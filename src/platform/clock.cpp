/*
 * Reads the local time and does calendar arithmetic on day numbers, with 1970-01-01 as day 0.
 * DayNumber and CivilFromDays undo each other, and FakeClock::Advance goes through both, so month
 * ends and leap years need no case there.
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
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,       local.tm_hour,
                  local.tm_min,         local.tm_sec,     static_cast<int>(ms)};
}

std::int64_t DayNumber(int year, int month, int day) {
  // Howard Hinnant's days_from_civil.
  year -= month <= 2;
  // The 399 makes the division round down for negative years, which keeps yoe within 0 to 399.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yoe = year - era * 400;
  // The year is counted from March, so the leap day comes last: 1 March gives 0 and 29 February
  // gives 337 + 29 - 1 = 365.
  const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

namespace {

DateTime CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  DateTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  return t;
}

}  // namespace

void FakeClock::Advance(std::int64_t milliseconds) {
  std::int64_t ms_of_day = ((now_.hour * 60 + now_.minute) * 60 + now_.second) * 1000LL +
                           now_.millisecond + milliseconds;
  std::int64_t days = DayNumber(now_.year, now_.month, now_.day);
  constexpr std::int64_t kDay = 86400000;
  // Whole days carry into the date: 23:59:59.500 plus 1000 ms makes 86400500, which is one day and
  // 500 ms.
  days += ms_of_day / kDay;
  ms_of_day %= kDay;
  DateTime t = CivilFromDays(days);
  t.hour = static_cast<int>(ms_of_day / 3600000);
  t.minute = static_cast<int>(ms_of_day / 60000 % 60);
  t.second = static_cast<int>(ms_of_day / 1000 % 60);
  t.millisecond = static_cast<int>(ms_of_day % 1000);
  now_ = t;
}

double SecondsSinceMidnight(const DateTime& t) {
  return (t.hour * 60 + t.minute) * 60 + t.second + t.millisecond / 1000.0;
}

std::int64_t DaysBetween(const DateTime& from, const DateTime& to) {
  // The time of day plays no part: from 23:59 to 00:01 the next morning counts as one day.
  return DayNumber(to.year, to.month, to.day) - DayNumber(from.year, from.month, from.day);
}

}  // namespace tev
