/*
 * Lets the operator edit the log file's name in a message box that is open only for the edit; the
 * configuration is marked changed only when SetLogFileName returns true.
 */
#include <string>

#include "menus/settings_boxes.h"
#include "toolkit/boxes.h"
#include "toolkit/field_editor.h"

namespace tev {

namespace {
constexpr int kNameWidth = 52;
}  // namespace

void LogFileNameBox(Tev& tev) {
  OpenLogNameBox(tev);

  Config& config = tev.config;
  tev.screen.SetColours(config.ColourScheme == kMono ? 0 : tev.palette[15], tev.palette.BackInput);
  const EditResult name =
      EditField(tev, config.LogFileName(), 19, 4, EditMode::kRecordUpper, kNameWidth, kFillShade);
  if (config.SetLogFileName(name.text)) config.ConfigChanged = true;

  CloseMessageBox(tev);
}

}  // namespace tev
