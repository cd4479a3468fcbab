#pragma once
// A change to the record of a caller who is on-line now: the BBS node
// writes that record from its own memory at logoff, over any change made
// meanwhile, so the operator is asked first.
#include "state/tev.h"

namespace tev {

// Whether a field of the record on the screen may change now. While the
// record holds no change yet, the node the user is on-line on is looked up
// afresh (and the mark redrawn); when there is one, the operator is asked.
bool MayChangeFields(Tev& tev);

}  // namespace tev
