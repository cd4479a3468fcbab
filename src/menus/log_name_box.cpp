#include <string>

#include "menus/settings_boxes.h"
#include "toolkit/boxes.h"
#include "toolkit/field_editor.h"

namespace tev {

namespace {
constexpr int kNameWidth = 52;
}  // namespace

void LogFileNameBox(Tev& tev) {
  std::string text = " ";
  MessageBox(tev, text, 0, kLogNameBox);

  Config& config = tev.config;
  const std::string old_name = config.LogFileName();
  std::string name = old_name;
  std::string exit_key;
  tev.screen.SetColours(config.ColourScheme == kMono ? 0 : tev.palette[15], tev.palette.BackInput);
  EditField(tev, name, 19, 4, 'U', kNameWidth, kFillShade, exit_key);
  if (config.SetLogFileName(name)) config.ConfigChanged = true;

  MessageBox(tev, text, 0, kRedrawDescription);
}

}  // namespace tev
