#pragma once
// The pop-up list at column 24 from which the one-key field commands choose a
// value. The caller hands over the items.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "state/ui.h"

namespace tev {

struct PickItem {
  std::string label;  // up to 9 characters
  std::string key;    // the hot key, one character
  std::uint16_t value;
};

// The access classes in their order: name, hot key upper-cased, level.
std::vector<PickItem> AccessClassItems(const BbsTables& tables);

// Opens the list of the items on the item `selection` with visible + 1 rows
// (at most 12; more items scroll) and lets the operator move with the cursor
// keys or type a hot key. Redraws the whole screen beneath and returns the
// index chosen, or nothing after Esc.
std::optional<int> PickIndex(Ui& ui, std::span<const PickItem> items, int selection, int visible);

// What a row shows after the label: nothing, or the purge rule of the access
// class with the item's index, as the purge settings list them.
enum class PickColumns { kLabel, kLabelAndPurgeRule };

// One 12-column row: a blank, the hot key, the label, then the columns.
void DrawPickItem(Ui& ui, const PickItem& item, int index, int row, int column, int foreground,
                  int background, PickColumns columns = PickColumns::kLabel);

}  // namespace tev
