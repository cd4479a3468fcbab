#pragma once
// "N": the user's nulls, edited in place with the byte editor.
#include "screen/command.h"
#include "state/tev.h"

namespace tev {

// A number entered marks the record changed, the same number too; a number
// above 255 keeps the stored one.
Redraw NullsCommand(Tev& tev);

}  // namespace tev
