#pragma once
// Colour numbers by scheme: 15 palette colours and nine named roles.
#include <array>
#include <cstdint>

namespace tev {

// The colour schemes by their stored byte. A byte of the configuration file
// that names none of them is kept as it was read, and drawn in colours.
enum class Scheme : std::uint8_t { kMono = 0, kColor1 = 1, kColor2 = 2 };
using enum Scheme;  // kMono, kColor1 and kColor2 name them everywhere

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

Palette ComputePalette(Scheme scheme);

}  // namespace tev
