#pragma once
// "SaVe As Sorted" and the end of the batch sort: the user file rewritten in
// the order shown, the old file kept as the backup. It refuses while any BBS
// node is on line (an ACTIVE*.BBS file in the system folder).
#include "screen/command.h"
#include "state/tev.h"

namespace tev {

// Global -> SaVe As Sorted. Refusals and a failed write are shown in a message
// box (a failed write leaves the user file as it was); after the save the
// records count in file order, which is the order they were shown in, and
// the current record is drawn again.
Redraw SaveSortedFile(Tev& tev);

// At the end of the batch sort: says so on the line output. A refusal ends
// the program with errorlevel 2, a failed write through the failure exit.
void SaveSortedFileInBatch(Tev& tev);

}  // namespace tev
