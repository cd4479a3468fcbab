#pragma once
// The pop-up list at column 24 from which the one-key field commands choose a
// value. Items are the entries 0 to the last index of the pick tables of Tev
// (PickLabels, PickKeys, PickValues), filled by the caller.
#include <cstdint>
#include <optional>

#include "state/tev.h"

namespace tev {

// Opens the list on the item `selection` with visible + 1 rows (at most 12;
// more items scroll) and lets the operator move with the cursor keys or type
// a hot key. Esc chooses escape_index. Leaves the chosen index in selection,
// redraws the record screen and returns the item's value.
std::uint16_t PickList(Tev& tev, int last_index, int& selection, int visible, int escape_index);
// The same list for callers that must tell Esc from a choice: the index
// chosen, or nothing after Esc.
std::optional<int> PickIndex(Tev& tev, int last_index, int selection, int visible);

// One 12-column row: a blank, the hot key, the label; with RuleColumns on,
// the purge rule of access class `index` follows.
void DrawPickItem(Tev& tev, int index, int row, int column, int foreground, int background);

}  // namespace tev
