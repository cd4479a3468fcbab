#pragma once
// "R": the user's file area and message area names, edited in full in a
// box over the middle of the record screen.
#include "state/tev.h"

namespace tev {

void AreaCommand(Tev& tev);

}  // namespace tev
