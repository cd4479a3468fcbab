#pragma once
// Numbers written as digits in one base and rewritten in another, as the
// last-user file names (node numbers in hexadecimal) and the message-tag
// file names (last-read pointers in hexadecimal) need them.
#include <string>
#include <string_view>

namespace tev {

// The digits of every base, in value order; a base-b number uses the first b.
inline constexpr std::string_view kBaseDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The number whose digits in base `from` the text holds, written in base
// `to` (both 2-36) in upper case without leading zeros ("0" for zero).
// Characters that are no digit of `from` are skipped, lower-case letters
// among them ("1x5" from 10 is 15). The value is 32 bits wide: digits
// beyond that wrap around modulo 2^32.
std::string ConvertBase(std::string_view digits, int from, int to);

}  // namespace tev
