/*
 * Saves the configuration with a notice, at once or after a question.
 */
#include "menus/save_settings.h"

#include <string>

#include "state/config.h"
#include "toolkit/boxes.h"

namespace tev {

void SaveSettings(Tev& tev) {
  SaveConfig(tev.files, tev.paths.ConfigPath, tev.config);
  std::string notice = tev.paths.ConfigPath + " saved!";
  MessageBox(tev, notice, 1, 2);
}

void OfferToSave(Tev& tev) {
  // The question is put only while ConfigChanged is set, and any answer but kYes writes nothing.
  if (tev.config.ConfigChanged &&
      PromptBox(tev, PromptKind::kSaveConfiguration) == PromptAnswer::kYes)
    SaveSettings(tev);
}

}  // namespace tev
