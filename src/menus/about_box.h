#pragma once
// The product box under the bar's About title.
#include <array>
#include <string>

#include "menus/drop_down.h"
#include "state/tev.h"

namespace tev {

// The four 54-character lines: name and version, then the credits.
std::array<std::string, 4> AboutLines();

// Shows the box until a key or 30 seconds; MenuResult::kLeft or kRight for
// the arrows, kStay otherwise.
MenuResult AboutBox(Tev& tev);

}  // namespace tev
