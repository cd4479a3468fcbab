#pragma once
// The ANSI colour of each DOS colour 0-7: DOS numbers its colours
// blue-green-red from bit 0, ANSI red-green-blue.
#include <array>

namespace tev {

inline constexpr std::array<int, 8> kAnsiOfDos = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace tev
