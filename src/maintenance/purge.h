#pragma once
// The purge ("Pack User File"): deleted users and those the purge settings
// condemn leave the user file for the purged-users file, the kept users'
// descriptions are compacted, the purged users' last-read slots and
// message-tag files are cleared, and the run is logged. It refuses while
// the user file is missing or a BBS node is on line (ACTIVE*.BBS).
#include "screen/command.h"
#include "state/tev.h"

namespace tev {

// Ctrl+P, "|" and File -> Pack User File: asks first, shows its progress in
// boxes and its result in a message box; a failed write says why and leaves
// the files as they were. After users were purged the records count in file
// order (a sorted order is dropped); the current record is loaded again.
// Nothing to draw when the operator declined; otherwise, after a refusal
// too, the record's values are drawn again (and the File menu closes).
Redraw PackUserFile(Tev& tev);

// How a batch purge that ran to its end ended: done (also when it purged
// nobody), or refused with a message, the files untouched, because the user
// file is missing or because a node is on line or another TEV runs a job.
// Each caller ends with its own errorlevel for them.
enum class BatchPurgeEnd { kDone, kNoUserFile, kRefused };

// The batch purge, after the banner: a heading, a window of the last twelve
// purged users (plain lines, one per user, when the output is no terminal)
// and the result, or the refusal's message. A failed write says why and ends
// through the failure exit, the files as they were.
BatchPurgeEnd PurgeInBatch(Tev& tev);

}  // namespace tev
