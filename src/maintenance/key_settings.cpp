/*
 * Keeps class flags and key settings as 16-bit words inside the raw configuration record, and
 * ChangesToMake boils them down to a level set and two bit masks, so that testing and changing a
 * user's keys needs no further look at the record.
 */
#include "maintenance/key_settings.h"

#include "platform/little_endian.h"

namespace tev {

namespace {

// Words lie two bytes apart: class 3 is at kAccessSet + 6.
std::size_t FlagOffset(int class_index) {
  return config_offset::kAccessSet + 2 * static_cast<std::size_t>(class_index);
}

std::size_t SettingOffset(int key) {
  return config_offset::kKeyStates + 2 * static_cast<std::size_t>(key);
}

}  // namespace

bool ClassMarked(const Config& config, int class_index) {
  return LoadWord(config.record, FlagOffset(class_index)) == 1;
}

void MarkClass(Config& config, int class_index, bool marked) {
  StoreWord(config.record, FlagOffset(class_index), marked ? 1 : 0);
}

KeySetting KeySettingOf(const Config& config, int key) {
  const auto stored = static_cast<KeySetting>(LoadWord(config.record, SettingOffset(key)));
  return stored == KeySetting::kSet || stored == KeySetting::kClear ? stored : KeySetting::kLeave;
}

void SetKeySetting(Config& config, int key, KeySetting setting) {
  StoreWord(config.record, SettingOffset(key), static_cast<std::uint16_t>(setting));
}

KeySetting NextSetting(KeySetting setting) {
  switch (setting) {
    case KeySetting::kLeave:
      return KeySetting::kSet;
    case KeySetting::kSet:
      return KeySetting::kClear;
    default:
      return KeySetting::kLeave;
  }
}

KeyChanges ChangesToMake(const Config& config, const BbsTables& tables) {
  KeyChanges changes;
  for (std::size_t i = 0; i < tables.AccessClasses.size(); ++i) {
    // Classes that share a level set the same bit, so marking one takes in the users of all of
    // them.
    if (ClassMarked(config, static_cast<int>(i))) changes.levels.set(tables.AccessClasses[i].level);
  }
  for (int key = 0; key < kKeyCount; ++key) {
    // The one is unsigned because key 31 needs the top bit. A key has one setting, so no bit lands
    // in both masks.
    const std::uint32_t bit = std::uint32_t{1} << key;
    if (KeySettingOf(config, key) == KeySetting::kSet) changes.set |= bit;
    if (KeySettingOf(config, key) == KeySetting::kClear) changes.clear |= bit;
  }
  return changes;
}

}  // namespace tev
