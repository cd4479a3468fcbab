/*
 * Flips settings in the configuration in memory and marks it changed.
 */
#include "menus/settings_toggles.h"

namespace tev {

void ToggleShowPassword(Config& config) {
  config.ShowPassword = !config.ShowPassword;
  config.ConfigChanged = true;
}

void ToggleSortDirection(Config& config, bool primary) {
  std::uint8_t& direction =
      config
          .record[primary ? config_offset::kPrimaryDirection : config_offset::kSecondaryDirection];
  // Any byte but 1 becomes 1, so a 7 turns into 1 and at the next flip into 0.
  direction = direction == 1 ? 0 : 1;
  config.ConfigChanged = true;
}

void ToggleSound(Config& config) {
  config.AlertChar = config.AlertChar == kBell ? ' ' : kBell;
  config.ConfigChanged = true;
}

}  // namespace tev
