#pragma once
// The keys of the interactive run: which key runs which command, in which
// mode, and the jobs the menu bar offers.
#include "screen/key_table.h"

namespace tev {

KeyTable MainKeys();

}  // namespace tev
