#pragma once
// The Configuration menu: the settings boxes, the toggles and Save.
#include "menus/drop_down.h"
#include "state/tev.h"

namespace tev {

// Runs the menu until the operator leaves it: MenuResult::kStay after Esc,
// which first offers to save unsaved changes, kLeft or kRight.
MenuResult ConfigurationMenu(Tev& tev);

// The open menu with the item at the index (0 = row 5) selected.
void DrawConfigurationMenu(Tev& tev, int selected);

}  // namespace tev
