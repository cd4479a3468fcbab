#pragma once
// The sort dialog of Ctrl+S and the Global menu's "Sort User File": the
// operator picks the primary field (Enter or its hot key) and marks the
// secondary one (Space).
#include <cstddef>

#include "maintenance/sort_order.h"
#include "screen/command.h"
#include "state/tev.h"

namespace tev {

// Ctrl+S and Global -> Sort User File: writes a changed record back, runs
// the dialog, sorts when a field was chosen (the first record in the new
// order becomes current) and ends the sorted view for "No Sort  ". On return
// the current record is loaded and the screen from row 6 down is the record
// screen again; the record's values are to be drawn.
Redraw SortDialog(Tev& tev);
// The same with a limit of the primary-key text other than
// kSortKeyTextLimit.
Redraw SortDialogWithin(Tev& tev, std::size_t key_text_limit);

}  // namespace tev
