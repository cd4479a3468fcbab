#pragma once
// The four on/off settings of the Configuration menu. Each flip counts as a
// change, even one that undoes the last.
#include "state/config.h"

namespace tev {

void ToggleShowPassword(Config& config);
// The direction byte becomes 0 when it was 1 (descending), else 1.
void ToggleSortDirection(Config& config, bool primary);
// The alert between the bell and a blank.
void ToggleSound(Config& config);

}  // namespace tev
