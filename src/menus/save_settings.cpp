/*
 * Writes the configuration through SaveConfig and confirms it in a timed message box; the offer
 * asks first, and only while ConfigChanged is set.
 */
#include "menus/save_settings.h"

#include <string>

#include "state/config.h"
#include "toolkit/boxes.h"

namespace tev {

void SaveSettings(Tev& tev) {
  SaveConfig(tev.files, tev.paths.ConfigPath, tev.config);
  constexpr Timed kNotice{2};
  MessageBox(tev, tev.paths.ConfigPath + " saved!", Alert::kRing, kNotice);
}

void OfferToSave(Tev& tev) {
  if (tev.config.ConfigChanged &&
      PromptBox(tev, PromptKind::kSaveConfiguration) == PromptAnswer::kYes)
    SaveSettings(tev);
}

}  // namespace tev
