#pragma once
// The two colour pairs shared by the record screen and the commands that
// edit its values.
#include "state/tev.h"

namespace tev {

struct Colours {
  int foreground, background;
};

// The record values: palette colour 14 on black in Color2, else 15 on the
// screen background.
inline Colours ValueColours(const Tev& tev) {
  if (tev.config.ColourScheme == kColor2) return {tev.palette[14], 0};
  return {tev.palette[15], tev.palette.BackScreen};
}

// A value or choice being edited: palette colour 15 on the input background;
// black in Mono, where colour 15 on light grey would hardly show.
inline Colours HighlightColours(const Tev& tev) {
  const int foreground = tev.config.ColourScheme == kMono ? 0 : tev.palette[15];
  return {foreground, tev.palette.BackInput};
}

inline void SetColours(Tev& tev, Colours colours) {
  tev.screen.SetColours(colours.foreground, colours.background);
}

}  // namespace tev
