#include "toolkit/key_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/keyboard.h"

namespace tev {
namespace {

TEST(ScanCodeOf, IsTheCodeAfterTheNulOfAnExtendedKeyAlone) {
  struct Case {
    std::string key;
    std::optional<int> scan_code;
  } cases[] = {
      {ExtendedKey(scan::kUp), scan::kUp},
      {ExtendedKey(scan::kCtrlEnd), scan::kCtrlEnd},  // 117, a lower-case "u"
      {ExtendedKey(0xFF), 0xFF},                      // no sign from the char
      {ExtendedKey(0), 0},
      {"", std::nullopt},
      {"H", std::nullopt},  // 72, the scan code of Up
      {std::string(1, '\0'), std::nullopt},
      {"\x1BH", std::nullopt},  // two characters, but no NUL first
      {ExtendedKey(scan::kUp) + "x", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScanCodeOf(c.key), c.scan_code) << testing::PrintToString(c.key);
  }
}

}  // namespace
}  // namespace tev
