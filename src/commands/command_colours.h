#pragma once
// The colours the field commands highlight a value or a choice in.
#include "screen/tev.h"

namespace tev {

// Palette colour 15 in the colour schemes; black in Mono, where colour 15
// on light grey would hardly show.
inline int HighlightForeground(const Tev& tev) {
  return tev.config.ColourScheme == kMono ? 0 : tev.palette[15];
}

inline void SetHighlightColours(Tev& tev) {
  tev.screen.SetColours(HighlightForeground(tev), tev.palette.BackInput);
}

}  // namespace tev
