#pragma once
// Colour numbers by scheme: 15 palette colours and nine named roles.
#include <array>

namespace tev {

inline constexpr int kMono = 0, kColor1 = 1, kColor2 = 2;

struct Palette {
  std::array<int, 16> colour{};  // palette colour k = colour[k], k = 1..15
  int BackScreen = 0;
  int BackInput = 0;
  int BackMenu = 0;
  int MenuText = 0;
  int DimText = 0;
  int CounterLabel = 0;
  int FlagLabel = 0;
  int LabelText = 0;
  int BrightText = 0;

  int operator[](int k) const { return colour[k]; }
};

Palette ComputePalette(int colour_scheme);

}  // namespace tev
