#pragma once
// What the purge settings keep in the configuration record for each access
// class (by its index): whether its users may be purged for inactivity, and
// the limits that condemn them.
#include <cstdint>

#include "state/config.h"

namespace tev {

struct PurgeRule {
  bool purge = false;      // the stored byte is nonzero
  std::int32_t days = 0;   // days since the last call; 0 or less: not used
  std::int32_t calls = 0;  // calls at most; 0 or less: not used
  bool operator==(const PurgeRule&) const = default;
};

PurgeRule PurgeRuleOf(const Config& config, int class_index);
// Stores the switch as 1 or 0 and both limits.
void SetPurgeRule(Config& config, int class_index, const PurgeRule& rule);

}  // namespace tev
