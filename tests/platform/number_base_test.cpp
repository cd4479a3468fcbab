/*
 * Checks ConvertBase, which reads digits in one base and writes the value in another, with bases
 * from 2 to 36 among the cases. Bad input causes no error: characters that are no digits are
 * skipped and large values wrap.
 */
#include "platform/number_base.h"

#include <gtest/gtest.h>

namespace tev {
namespace {

TEST(ConvertBase, RewritesTheDigitsInTheOtherBase) {
  struct Case {
    std::string digits;
    int from, to;
    std::string expected;
  } cases[] = {
      {"255", 10, 16, "FF"},
      {"0", 10, 16, "0"},
      {"", 10, 16, "0"},
      {"10", 10, 16, "A"},
      {"4294967295", 10, 16, "FFFFFFFF"},
      {"FF", 16, 10, "255"},
      {"Z", 36, 10, "35"},
      {"35", 10, 36, "Z"},
      {"1010", 2, 10, "10"},
      {"10", 10, 2, "1010"},
      {"000123", 10, 10, "123"},
  };
  // An empty string converts to "0", and leading zeros disappear even when both bases are the
  // same.
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertBase(c.digits, c.from, c.to), c.expected)
        << c.digits << " " << c.from << "->" << c.to;
  }
}

TEST(ConvertBase, SkipsWhatIsNoDigitOfTheBase) {
  struct Case {
    std::string digits;
    int from;
    std::string expected;  // in base 10
  } cases[] = {
      {"1x5", 10, "15"}, {" 1 2 ", 10, "12"},
      {"-7", 10, "7"},   {"ff", 16, "0"},   // lower-case letters are no digits
      {"1F2", 10, "12"}, {"129", 8, "10"},  // 9 is no octal digit: "12"
      {"GA", 16, "10"},
  };
  // Skipped characters leave no gap: "1x5" reads as 15, and the minus sign in "-7" is lost.
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertBase(c.digits, c.from, 10), c.expected) << c.digits << " in " << c.from;
  }
}

TEST(ConvertBase, TheValueWrapsAt32Bits) {
  // 4294967296 is 2 to the power 32, so it wraps to 0 and the next number to 1.
  EXPECT_EQ(ConvertBase("4294967296", 10, 16), "0");
  EXPECT_EQ(ConvertBase("4294967297", 10, 16), "1");
  EXPECT_EQ(ConvertBase("100000000", 16, 10), "0");
}

}  // namespace
}  // namespace tev
