/*
 * Runs the settings menu as a loop: read an action, run the selected item, redraw that item. The
 * item texts carry the state of the settings, so they are built afresh from the config around each
 * action instead of being kept. Items that cover or recolour the menu have it drawn again before
 * the loop goes on. Leaving with Esc offers to save while the menu is still open, and only then is
 * it closed.
 */
#include "menus/configuration_menu.h"

#include <array>

#include "menus/bar_drawing.h"
#include "menus/drop_down.h"
#include "menus/save_settings.h"
#include "menus/settings_boxes.h"
#include "menus/settings_toggles.h"
#include "screen/record_screen.h"

namespace tev {

namespace {

// The values index the array built by Items, so both must keep the same order; kItemCount gives
// its size.
enum Item {
  kColours,
  kDateFormat,
  kKeyLabels,
  kLogFileName,
  kShowPassword,
  kPrimarySort,
  kSecondarySort,
  kSound,
  kSave,
  kItemCount
};

// Both results are two characters long, so switching off overwrites the old mark. SortText pads
// its two texts to equal length for the same reason.
std::string_view Mark(bool on) {
  return on ? "\xFB " : "  ";
}

std::string_view SortText(bool descending) {
  return descending ? "Sort Descend   " : "Sort Ascend    ";
}

std::array<MenuItem, kItemCount> Items(const Config& c) {
  return {{
      {"", " C", "olor Options   "},
      {"", " D", "ate Format     "},
      {"", " K", "ey Labels      "},
      {"", " L", "og File Name   "},
      {"", " S", "how Password ", Mark(c.ShowPassword)},
      {"", " 1", SortText(c.Descending(true))},
      {"", " 2", SortText(c.Descending(false))},
      {" S", "O", "und         ", Mark(c.AlertChar == kBell)},
      {" Sa", "V", "e Settings   "},
  }};
}

constexpr int kLeft = 18, kRight = 38;

// The whole screen in new colours, with the bar and this menu open on it.
void RedrawEverything(Tev& tev) {
  // Drawn from back to front, since each layer covers part of the one before.
  DrawWholeRecordScreen(tev);
  DrawBar(tev, kConfigurationColumn);
  DrawConfigurationMenu(tev, kColours);
}

// Runs the item; the selection may move.
void RunItem(Tev& tev, int& selected) {
  Config& config = tev.config;
  switch (selected) {
    case kColours:
      if (ColourSchemeBox(tev)) RedrawEverything(tev);
      break;
    case kDateFormat:
      DateFormatBox(tev);
      break;
    case kKeyLabels:
      KeyLabelEditor(tev);
      // The key label box lies over this menu, and closing it brings back only the record screen
      // and the bar's edge.
      DrawConfigurationMenu(tev, kKeyLabels);
      break;
    case kLogFileName:
      LogFileNameBox(tev);
      break;
    case kShowPassword:
      ToggleShowPassword(config);
      break;
    case kPrimarySort:
    case kSecondarySort:
      ToggleSortDirection(config, selected == kPrimarySort);
      break;
    case kSound:
      ToggleSound(config);
      break;
    case kSave:
      SaveSettings(tev);
      break;
  }
}

}  // namespace

void DrawConfigurationMenu(Tev& tev, int selected) {
  // DropDown holds only a span, so the array needs a name and must outlive the drawing.
  const auto items = Items(tev.config);
  DrawDropDown(tev, {kLeft, kRight, items}, selected);
}

MenuResult ConfigurationMenu(Tev& tev) {
  int selected = kColours;
  DrawConfigurationMenu(tev, selected);
  for (;;) {
    const auto items = Items(tev.config);
    const DropDown menu{kLeft, kRight, items};
    const MenuAction action = ReadMenuAction(tev, menu, selected);
    if (!RunsItem(action)) {
      // Only Esc asks to save; Left and Right move on to the next menu.
      if (action == MenuAction::kEscape) OfferToSave(tev);
      return LeaveDropDown(tev, menu, action);
    }
    RunItem(tev, selected);
    // A toggle shows its new state at once.
    const auto now = Items(tev.config);
    DrawDropDownItem(tev, {kLeft, kRight, now}, selected, true);
  }
}

}  // namespace tev
