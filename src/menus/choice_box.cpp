// The colour-scheme and the date-format box: the same small box with three
// choices beside the Configuration menu.
#include <array>
#include <optional>
#include <string>

#include "menus/menu_drawing.h"
#include "menus/settings_boxes.h"
#include "platform/keyboard.h"
#include "screen/covered_area.h"
#include "toolkit/key_text.h"

namespace tev {

namespace {

// Inside the frame lie rows 7 to 9, one for each choice, and columns 50 to 59; the three parts of
// every item therefore add up to 10 characters.
constexpr int kTop = 6, kLeft = 49, kBottom = 10, kRight = 60;
constexpr int kFirstItemRow = kTop + 1, kItemColumn = kLeft + 1;

using Choices = std::array<MenuItem, 3>;

// The order matters: an item's index is cast to Scheme when chosen, and the stored scheme is cast
// back to pick the item selected at opening.
constexpr Choices kSchemes{
    {{"", " 0 ", "Mono   "}, {"", " 1 ", "Color1 "}, {"", " 2 ", "Color2 "}}};
// Indexed by DateOrder in the same way. The hot letter is the first character of the format, so
// "D" and "D/MM/YY " draw as DD/MM/YY.
constexpr Choices kDateFormats{
    {{" ", "D", "D/MM/YY "}, {" ", "M", "M/DD/YY "}, {" ", "Y", "Y/MM/DD "}}};

void DrawChoice(Tev& tev, const Choices& choices, int index, bool selected) {
  DrawItem(tev, choices[static_cast<std::size_t>(index)], kFirstItemRow + index, kItemColumn,
           selected ? SelectedColours(tev) : BoxColours(tev));
}

void DrawChoiceBox(Tev& tev, const Choices& choices, int selected) {
  DrawBox(tev, kTop, kLeft, kBottom, kRight);
  for (int i = 0; i < 3; ++i) DrawChoice(tev, choices, i, i == selected);
  DrawShadow(tev, kTop, kLeft, kBottom, kRight, ShadowCorner::kUnlessMono,
             ShadowOver::kScreenBehind);
}

// The index chosen with Enter or a hot key, opening on the stored one (the
// first for a byte that names none); nothing after Esc.
std::optional<int> Choose(Tev& tev, const Choices& choices, int stored) {
  int selected = stored >= 0 && stored < 3 ? stored : 0;
  DrawChoiceBox(tev, choices, selected);
  for (;;) {
    const std::string key = UpperKey(tev.console.ReadKey());
    const bool up = key == ExtendedKey(scan::kUp);
    if (up || key == ExtendedKey(scan::kDown)) {
      DrawChoice(tev, choices, selected, false);
      // Adding 2 modulo 3 steps back by one without going negative: Up from 0 gives 2, and Down
      // from 2 gives 0.
      selected = (selected + (up ? 2 : 1)) % 3;
      DrawChoice(tev, choices, selected, true);
    }
    if (key == "\r") return selected;
    if (key == "\x1B") return std::nullopt;
    for (int i = 0; i < 3; ++i) {
      // The length test keeps out the two-character arrow keys. A hot key returns at once, without
      // moving the highlight to its item.
      if (key.size() == 1 && key[0] == choices[static_cast<std::size_t>(i)].Key()) return i;
    }
  }
}

// The box goes, and the dates follow the format.
void CloseChoiceBox(Tev& tev) {
  // One row and one column more than the frame, to take in the shadow.
  RedrawUnder(tev, {{kTop, kLeft, kBottom + 1, kRight + 1}});
  RedrawDates(tev);
}

}  // namespace

// True means a new scheme is in use and the box is still on the screen; only the unchanged path
// closes it here.
bool ColourSchemeBox(Tev& tev) {
  Config& config = tev.config;
  const std::optional<int> chosen =
      Choose(tev, kSchemes, static_cast<int>(config.ColourScheme.value_or(kMono)));
  // An empty ColourScheme equals no choice, so picking Mono when none was stored still counts as a
  // change.
  if (!chosen || static_cast<Scheme>(*chosen) == config.ColourScheme) {
    CloseChoiceBox(tev);
    return false;
  }
  const auto scheme = static_cast<Scheme>(*chosen);
  config.ColourScheme = scheme;
  config.ConfigChanged = true;
  tev.UsePalette(scheme);
  return true;
}

void DateFormatBox(Tev& tev) {
  Config& config = tev.config;
  const std::optional<int> chosen = Choose(tev, kDateFormats, static_cast<int>(config.DateFormat));
  if (chosen && static_cast<DateOrder>(*chosen) != config.DateFormat) {
    config.DateFormat = static_cast<DateOrder>(*chosen);
    config.ConfigChanged = true;
  }
  // Closed only after the format is stored, so that the dates are redrawn in the new one.
  CloseChoiceBox(tev);
}

}  // namespace tev
