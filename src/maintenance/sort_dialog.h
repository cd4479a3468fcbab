#pragma once
// The sort dialog of Ctrl+S and the Global menu's "Sort User File": the
// operator picks the primary field (Enter or its hot key) and marks the
// secondary one (Space).
#include <cstddef>

#include "maintenance/sort_order.h"
#include "state/tev.h"

namespace tev {

// Runs the dialog, sorts when a field was chosen (the first record in the
// new order becomes current) and ends the sorted view for "No Sort  ". On
// return the current record is loaded and the screen from row 6 down is the
// record screen again; the caller draws the values above.
void SortDialog(Tev& tev, std::size_t key_text_limit = kSortKeyTextLimit);

}  // namespace tev
