// The Set flags and key settings as the configuration record stores them,
// and the change to the user file they ask for.
#include "maintenance/key_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/bytes.h"

namespace tev::testing {
namespace {

namespace off = config_offset;

// Classes 0 Guest (10), 1 Normal (30), 2 Member (30), 3 Sysop (100).
BbsTables Tables() {
  BbsTables tables;
  tables.AccessClasses = {{10, "Guest    ", 'G', 0},
                          {30, "Normal   ", 'N', 1},
                          {30, "Member   ", 'M', 1},
                          {100, "Sysop    ", 'S', 2}};
  return tables;
}

// The words a case wants in the record; words it does not list keep what a new Config holds. The
// indices are not checked against Tables(), which lets a case put a flag at class 4, one past the
// last class.
struct Stored {
  std::vector<std::pair<int, std::uint16_t>> flags;     // class -> stored word
  std::vector<std::pair<int, std::uint16_t>> settings;  // key -> stored word
};

Config ConfigWith(const Stored& stored) {
  Config config;
  for (const auto& [index, word] : stored.flags) {
    PutWord(config.record, off::kAccessSet + 2 * static_cast<std::size_t>(index), word);
  }
  for (const auto& [key, word] : stored.settings) {
    PutWord(config.record, off::kKeyStates + 2 * static_cast<std::size_t>(key), word);
  }
  return config;
}

TEST(KeySettings, TheStoredWordsGiveTheLevelsAndTheBitsToChange) {
  struct Case {
    const char* name;
    Stored stored;
    std::vector<std::uint16_t> levels;
    std::uint32_t set, clear;
    bool empty;
  } cases[] = {
      {"nothing marked", {{}, {{8, 1}}}, {}, 1u << 8, 0, true},
      {"a class marked, every key left", {{{0, 1}}, {}}, {10}, 0, 0, true},
      {"key A on and key 3 off for Guest",
       {{{0, 1}}, {{8, 1}, {2, 2}}},
       {10},
       1u << 8,
       1u << 2,
       false},
      {"two classes of one level mark it once",
       {{{1, 1}, {2, 1}}, {{31, 2}}},
       {30},
       0,
       1u << 31,
       false},
      {"only 1 marks a class; words other than 1 and 2 leave a key",
       {{{0, 2}, {3, 1}, {1, 0x0100}}, {{0, 3}, {1, 0x0101}, {7, 1}}},
       {100},
       1u << 7,
       0,
       false},
      {"a flag beyond the classes marks nothing", {{{4, 1}}, {{0, 1}}}, {}, 1, 0, true},
  };
  for (const Case& c : cases) {
    const KeyChanges changes = ChangesToMake(ConfigWith(c.stored), Tables());
    std::vector<std::uint16_t> levels;
    // The counter is 32 bits wide because a 16-bit one would wrap from 0xFFFF to 0 and the loop
    // would never end. Asking about each of the 65536 levels also finds a level that was marked by
    // mistake.
    for (std::uint32_t level = 0; level <= 0xFFFF; ++level) {
      if (changes.Changes(static_cast<std::uint16_t>(level))) {
        levels.push_back(static_cast<std::uint16_t>(level));
      }
    }
    EXPECT_EQ(levels, c.levels) << c.name;
    EXPECT_EQ(changes.set, c.set) << c.name;
    EXPECT_EQ(changes.clear, c.clear) << c.name;
    // One missing half is enough for Empty(): key A set with no class marked has a bit but no
    // level, Guest marked with no settings has a level but no bit, and both cases expect true.
    EXPECT_EQ(changes.Empty(), c.empty) << c.name;
  }
}

TEST(KeySettings, ChangesAreStoredAsWordsOfTheirOwn) {
  // 0xFFFF fills both bytes of a word, so a store that wrote just one of them would leave 0xFF in
  // the other and fail the comparisons below.
  Config config = ConfigWith({{{0, 0xFFFF}, {1, 0xFFFF}}, {{5, 0xFFFF}, {6, 0xFFFF}}});
  MarkClass(config, 0, true);
  MarkClass(config, 1, false);
  SetKeySetting(config, 5, KeySetting::kClear);
  // Key 6 holds 0xFFFF, which reads as kLeave; the setting after that is kSet, stored as 1 at
  // offset 2 * 6 = 12.
  SetKeySetting(config, 6, NextSetting(KeySettingOf(config, 6)));
  EXPECT_EQ(WordAt(config.record, off::kAccessSet), 1u);
  EXPECT_EQ(WordAt(config.record, off::kAccessSet + 2), 0u);
  EXPECT_EQ(WordAt(config.record, off::kAccessSet + 4), 0u) << "its neighbour untouched";
  EXPECT_EQ(WordAt(config.record, off::kKeyStates + 10), 2u);
  EXPECT_EQ(WordAt(config.record, off::kKeyStates + 12), 1u) << "an unknown word counts as left";
  EXPECT_EQ(NextSetting(KeySetting::kSet), KeySetting::kClear);
  EXPECT_EQ(NextSetting(KeySetting::kClear), KeySetting::kLeave);
}

}  // namespace
}  // namespace tev::testing
