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

void FakeClock::Advance(std::int64_t milliseconds) {
  std::int64_t ms_of_day = ((now_.hour * 60 + now_.minute) * 60 + now_.second) * 1000LL +
                           now_.millisecond + milliseconds;
  constexpr std::int64_t kDay = 86400000;
  const std::chrono::year_month_day date{CivilDay(now_.year, now_.month, now_.day) +
                                         std::chrono::days{ms_of_day / kDay}};
  ms_of_day %= kDay;
  DateTime t;
  t.year = static_cast<int>(date.year());
  t.month = static_cast<int>(static_cast<unsigned>(date.month()));
  t.day = static_cast<int>(static_cast<unsigned>(date.day()));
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
  return DayNumber(to.year, to.month, to.day) - DayNumber(from.year, from.month, from.day);
}

}  // namespace tev
