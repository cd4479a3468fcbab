#pragma once
// The keys of the interactive run: which key runs which command, in which
// mode, and the commands of the menu bar's items.
#include "screen/key_table.h"

namespace tev {

KeyTable MainKeys();

}  // namespace tev
