/*
 * Reads the digits into one 32-bit value, most significant first, then splits that value into
 * digits of the new base.
 */
#include "platform/number_base.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace tev {

std::string ConvertBase(std::string_view digits, int from, int to) {
  assert(from >= 2 && from <= 36 && to >= 2 && to <= 36);
  const std::string_view valid = kBaseDigits.substr(0, static_cast<std::size_t>(from));
  std::uint32_t value = 0;
  for (char c : digits) {
    const auto digit = valid.find(c);
    if (digit != std::string_view::npos) {
      value = value * static_cast<std::uint32_t>(from) + static_cast<std::uint32_t>(digit);
    }
  }
  std::string text;
  const auto base = static_cast<std::uint32_t>(to);
  // Remainders come lowest first: 26 in base 16 gives A, then 1, reversed to 1A. Zero still yields
  // one digit.
  do {
    text += kBaseDigits[value % base];
    value /= base;
  } while (value != 0);
  std::reverse(text.begin(), text.end());
  return text;
}

}  // namespace tev
