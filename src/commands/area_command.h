#pragma once
// "R": the user's file area and message area names, edited in full in a
// box over the middle of the record screen.
#include "screen/command.h"
#include "state/tev.h"

namespace tev {

// Runs the box until Esc; the whole record screen is then to be drawn
// again.
Redraw AreaCommand(Tev& tev);

}  // namespace tev
