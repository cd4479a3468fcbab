/*
 * Moves the stored time on by turning its time of day plus the step into milliseconds, carrying
 * whole days into the date and splitting the rest into fields again.
 */
#include "support/fake_clock.h"

#include <chrono>

namespace tev {

void FakeClock::Advance(std::int64_t milliseconds) {
  using namespace std::chrono;
  constexpr std::int64_t kDay = 86400000;
  std::int64_t ms_of_day = ((now_.hour * 60 + now_.minute) * 60 + now_.second) * 1000LL +
                           now_.millisecond + milliseconds;
  // Counting in sys_days leaves month lengths and leap years to the calendar, so 31 December plus
  // one day becomes 1 January.
  const sys_days today{year{now_.year} / month{static_cast<unsigned>(now_.month)} /
                       day{static_cast<unsigned>(now_.day)}};
  const year_month_day date{today + days{ms_of_day / kDay}};
  ms_of_day %= kDay;
  now_ = DateTime{static_cast<int>(date.year()),
                  static_cast<int>(static_cast<unsigned>(date.month())),
                  static_cast<int>(static_cast<unsigned>(date.day())),
                  static_cast<int>(ms_of_day / 3600000),
                  static_cast<int>(ms_of_day / 60000 % 60),
                  static_cast<int>(ms_of_day / 1000 % 60),
                  static_cast<int>(ms_of_day % 1000)};
}

}  // namespace tev
