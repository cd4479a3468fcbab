/*
 * Pins the results of the text helpers on small inputs, the empty string and bytes outside ASCII
 * among them.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace tev {
namespace {

TEST(Text, UpperCaseTouchesOnlyAsciiLetters) {
  EXPECT_EQ(UpperCase("abc /u x\x82z"), "ABC /U X\x82Z");
}

TEST(Text, Trimming) {
  EXPECT_EQ(TrimLeft("  a b  "), "a b  ");
  EXPECT_EQ(TrimRight("  a b  "), "  a b");
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("    "), "");
  // Both lengths are given because a NUL would otherwise end the text.
  EXPECT_EQ(TrimRight(std::string("ab\0\0", 4), std::string_view(" \0", 2)), "ab");
}

TEST(Text, FitCutsOrPads) {
  EXPECT_EQ(FitText("abc", 5), "abc  ");
  EXPECT_EQ(FitText("abcdef", 4), "abcd");
  EXPECT_EQ(FitText("", 2), "  ");
}

TEST(LeadingNumber, ReadsTheDigitsAtTheStart) {
  EXPECT_EQ(LeadingNumber("12"), 12);
  EXPECT_EQ(LeadingNumber(" 7x"), 7);
  EXPECT_EQ(LeadingNumber("-3"), -3);
  EXPECT_EQ(LeadingNumber("x3"), 0);
  EXPECT_EQ(LeadingNumber(""), 0);
  // Far beyond any field or switch, the digits stop adding up.
  EXPECT_EQ(LeadingNumber("99999999999999999999"), 1'000'000'000'000);
  EXPECT_EQ(LeadingNumber("-99999999999999999999"), -1'000'000'000'000);
}

}  // namespace
}  // namespace tev
