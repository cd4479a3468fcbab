#pragma once
// The order in which dates show and take their day, month and year: the
// date format of the configuration, by its stored byte.
#include <cstdint>

namespace tev {

// A byte of the configuration file that names none of them is kept as it
// was read, and dates follow DD/MM/YY for it.
enum class DateOrder : std::uint8_t {
  kDayMonthYear = 0,  // DD/MM/YY
  kMonthDayYear = 1,  // MM/DD/YY
  kYearMonthDay = 2,  // YY/MM/DD
};

}  // namespace tev
