#pragma once
// The record on the screen written back to its file, and what the operator
// is told when that did not simply work: BBS nodes write the same file.
#include "screen/command.h"
#include "state/tev.h"

namespace tev {

// The key that drops the edit of the record on the screen (Ctrl+U).
inline constexpr char kDiscardKey[] = "\x15";

// Writes the record back when it was changed. A record that a node changed
// meanwhile is written merged and shown as written, with a notice naming the
// fields both changed; a record no longer in its place is not written, and
// the screen shows what the file holds now; a failure keeps the edit on the
// screen and names the file, the reason and the way out. False when the
// record was not written: the caller then does not go on.
[[nodiscard]] bool WriteBackIfModified(Tev& tev);

// Ctrl+U, and Ctrl+U in the notice of a failed write-back: drops the edit
// and shows the record as the file holds it now. While the file cannot be
// read the record is shown as last read, and a notice says so; Ctrl+U in it
// tries again.
Redraw DiscardEdit(Tev& tev);

}  // namespace tev
