#pragma once
// Saving the configuration from the menus, with its notice.
#include "state/tev.h"

namespace tev {

// Writes the configuration file, then shows ConfigPath + " saved!" for two
// seconds with the alert sound.
void SaveSettings(Tev& tev);

// While there are unsaved changes, asks "Save Configuration?" and saves on
// "Y". The question redraws the record screen.
void OfferToSave(Tev& tev);

}  // namespace tev
