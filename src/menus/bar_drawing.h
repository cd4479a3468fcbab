#pragma once
// The menu bar over rows 2 to 4 of the record screen, and the boxes that
// hang from its bottom line.
#include "menus/menu_drawing.h"
#include "screen/covered_area.h"
#include "state/tev.h"

namespace tev {

// The bar's titles by their columns, left to right.
inline constexpr int kAboutColumn = 6, kConfigurationColumn = 19, kFileColumn = 41,
                     kGlobalColumn = 53, kQuitColumn = 67;
inline constexpr int kBarTitles[] = {kAboutColumn, kConfigurationColumn, kFileColumn, kGlobalColumn,
                                     kQuitColumn};

// The title at the column ("  A" + "bout  " ...).
MenuItem BarTitle(int column);

// Frame, shadow and titles, the one at selected_column selected.
void DrawBar(Tev& tev, int selected_column);
void DrawBarTitle(Tev& tev, int column, bool selected);

// The bar's bottom line alone, without the joins of the boxes hanging from it.
void DrawBarBottomLine(Tev& tev);

// The first row below the bar, where the boxes hanging from it begin.
inline constexpr int kBarBottom = 4;  // the bar's bottom line, which boxes hang from
inline constexpr int kBelowBar = kBarBottom + 1;

// Closes a box whose top line lies on the bar's bottom line (the ends of the
// box joined to it): the bottom line and the bar's shadow come back, and
// below them the record screen the box and its shadow covered.
void CloseHangingBox(Tev& tev, int left, int bottom, int right);

}  // namespace tev
