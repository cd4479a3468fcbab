/*
 * Turns a stored value into a start index for the pick list and draws the edited field in
 * highlighted or plain colours.
 */
#include "commands/pick_field.h"

#include <algorithm>

#include "screen/record_screen.h"
#include "state/colours.h"
#include "toolkit/pick_list.h"

namespace tev {

std::optional<int> ChooseItem(Tev& tev, const std::vector<PickItem>& items, int value,
                              int fallback) {
  // A value outside the list, say 9 among items 0 to 3, leaves match at the end and the fallback
  // is used.
  const auto match = std::find_if(items.begin(), items.end(),
                                  [value](const PickItem& item) { return item.value == value; });
  return ChooseItemFrom(tev, items,
                        match == items.end() ? fallback : static_cast<int>(match - items.begin()));
}

std::optional<int> ChooseItemFrom(Tev& tev, const std::vector<PickItem>& items, int start) {
  // The cast comes before the subtraction, so an empty list gives -1.
  const int last = static_cast<int>(items.size()) - 1;
  return PickIndex(tev, items, start, last);
}

void DrawHighlighted(Tev& tev, int row, int column, const std::string& text) {
  SetColours(tev, HighlightColours(tev));
  tev.screen.PrintAt(row, column, text);
}

void DrawPlain(Tev& tev, int row, int column, const std::string& text) {
  SetValueColours(tev);
  tev.screen.PrintAt(row, column, text);
}

}  // namespace tev
