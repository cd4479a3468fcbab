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
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yoe = year - era * 400;
  const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

double SecondsSinceMidnight(const DateTime& t) {
  return (t.hour * 60 + t.minute) * 60 + t.second + t.millisecond / 1000.0;
}

}  // namespace tev
