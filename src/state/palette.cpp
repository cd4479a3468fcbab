/*
 * Turns a scheme into colour numbers; every value but kMono gets the colour set.
 */
#include "state/palette.h"

namespace tev {

Palette ComputePalette(Scheme scheme) {
  Palette p;
  const bool mono = scheme == kMono;
  // In mono, 8 becomes 7 and 9 becomes 15; entry 0 stays 0.
  for (int k = 1; k <= 15; ++k) p.colour[k] = mono ? (k <= 8 ? 7 : 15) : k;
  if (mono) {
    p.BackScreen = 0, p.BackInput = 7, p.BackMenu = 0, p.MenuText = 7, p.DimText = 0;
    p.CounterLabel = 7, p.FlagLabel = 7, p.LabelText = 7, p.BrightText = 7;
  } else {
    p.BackScreen = 1, p.BackInput = 4, p.BackMenu = 7, p.MenuText = 1, p.DimText = 7;
    p.CounterLabel = 10, p.FlagLabel = 11, p.LabelText = 14, p.BrightText = 15;
  }
  return p;
}

}  // namespace tev
