#pragma once
// What the pick-list commands share: the items of a list, opening the list on
// the stored value, and drawing the field highlighted or plain.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/tev.h"
#include "toolkit/pick_list.h"
#include "toolkit/value_format.h"

namespace tev {

// Opens the list of the items on the first item whose value is `value`, or
// on `fallback` when none is. Returns the index
// chosen, or nothing after Esc: the caller then keeps the stored value,
// also when it is none of the items.
std::optional<int> ChooseItem(Tev& tev, const std::vector<PickItem>& items, int value,
                              int fallback);
// The same, opening on the item `start`.
std::optional<int> ChooseItemFrom(Tev& tev, const std::vector<PickItem>& items, int start);

// The value under edit: palette 15 on BackInput, black on light grey in Mono.
void DrawHighlighted(Tev& tev, int row, int column, const std::string& text);
// The value in the record screen's value colours.
void DrawPlain(Tev& tev, int row, int column, const std::string& text);

}  // namespace tev
