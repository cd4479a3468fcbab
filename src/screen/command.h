#pragma once
// A command: the whole effect of a key or of a menu item. It does its work,
// draws what it changes, and names what is left for the screen it ran from
// to draw; the key loop and the menus draw that, and know nothing else of
// the command.
#include <functional>

#include "state/tev.h"

namespace tev {

enum class Redraw {
  kNothing,      // the screen is as the command left it
  kValues,       // the record's values, drawn again
  kWholeScreen,  // the whole record screen, drawn again
};

using Command = std::function<Redraw(Tev&)>;

// Draws what a command left to draw.
void ApplyRedraw(Tev& tev, Redraw redraw);

}  // namespace tev
