#pragma once
// The batch sort of the /s switch: the user file sorted by the switch's
// fields and saved in that order, unattended.
#include "maintenance/sort_order.h"
#include "state/tev.h"

namespace tev {

// Prints the banner and its progress lines (neither when quiet); ends with
// errorlevel 0, 2 when the save is refused or the keys hold more text than
// the limit, or through the failure exit when the new file cannot be
// written.
[[noreturn]] void RunBatchSort(Tev& tev, std::size_t key_text_limit = kSortKeyTextLimit);

}  // namespace tev
