#pragma once
// What the global keys screen keeps in the configuration record, a Set flag
// per access class and a setting per key, and the change to the user file
// that they ask for.
#include <bitset>
#include <cstdint>

#include "state/bbs_tables.h"
#include "state/config.h"

namespace tev {

inline constexpr int kKeyCount = 32;  // key k is bit k of keys: "1"-"8", then "A"-"X"

// The stored word of a key's setting. Any other stored value leaves the key
// as it is.
enum class KeySetting : std::uint16_t { kLeave = 0, kSet = 1, kClear = 2 };

// Whether the users of the class's level are processed: its Set flag is 1.
bool ClassMarked(const Config& config, int class_index);
void MarkClass(Config& config, int class_index, bool marked);

KeySetting KeySettingOf(const Config& config, int key);
void SetKeySetting(Config& config, int key, KeySetting setting);
// kLeave -> kSet -> kClear -> kLeave.
KeySetting NextSetting(KeySetting setting);

// The levels whose users a run changes and the key bits it sets and clears.
struct KeyChanges {
  std::bitset<65536> levels;  // the levels of the marked classes
  std::uint32_t set = 0, clear = 0;

  // Nothing to do: no class marked, or every key left as it is.
  bool Empty() const { return levels.none() || (set | clear) == 0; }
  bool Changes(std::uint16_t level) const { return levels[level]; }
  std::uint32_t Applied(std::uint32_t keys) const { return (keys | set) & ~clear; }
};

KeyChanges ChangesToMake(const Config& config, const BbsTables& tables);

}  // namespace tev
