#include "startup/key_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace tev {
namespace {

// A key that two rows held in one mode would run only the first of them.
TEST(MainKeys, EachKeyHasOneRowPerModeAndEveryRowACommandAndANote) {
  std::set<std::pair<std::string, KeyModes>> taken;
  for (const KeyRow& row : MainKeys()) {
    const std::string key = testing::PrintToString(row.key);
    EXPECT_TRUE(row.command) << key;
    EXPECT_FALSE(row.note.empty()) << key;
    for (const KeyModes mode : {KeyModes::kEditing, KeyModes::kRestore}) {
      if (row.modes != KeyModes::kBoth && row.modes != mode) continue;
      EXPECT_TRUE(taken.insert({row.key, mode}).second) << key;
    }
  }
}

}  // namespace
}  // namespace tev
