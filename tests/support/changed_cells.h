#pragma once
// Which cells a drawing operation writes: paint the screen with a marker
// that no screen uses (blanks, light magenta on magenta), draw, and collect
// the cells that no longer hold the marker.
#include <set>
#include <utility>

#include "platform/screen.h"

namespace tev::testing {

using CellSet = std::set<std::pair<int, int>>;  // (row, column), 1-based

void PaintMarker(Screen& screen);
CellSet ChangedCells(const Screen& screen);

}  // namespace tev::testing
