#pragma once
// The two colour pairs shared by the record screen, the editors and the
// commands that edit its values.
#include "state/ui.h"

namespace tev {

struct Colours {
  int foreground, background;
};

// The record values: palette colour 14 on black in Color2, else 15 on the
// screen background.
inline Colours ValueColours(const Ui& ui) {
  if (ui.config.ColourScheme == kColor2) return {ui.palette[14], 0};
  return {ui.palette[15], ui.palette.BackScreen};
}

// A value or choice being edited: palette colour 15 on the input background;
// black in Mono, where colour 15 on light grey would hardly show.
inline Colours HighlightColours(const Ui& ui) {
  const int foreground = ui.config.ColourScheme == kMono ? 0 : ui.palette[15];
  return {foreground, ui.palette.BackInput};
}

inline void SetColours(Ui& ui, Colours colours) {
  ui.screen.SetColours(colours.foreground, colours.background);
}

}  // namespace tev
