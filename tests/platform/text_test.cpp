#include "platform/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

TEST(UpToNul, CutsAStoredTextAtItsFirstNul) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view stored, text;
  } cases[] = {
      {"Anna Berg"sv, "Anna Berg"sv},    // no NUL: all of it
      {"Anna\0\0\0\0\0"sv, "Anna"sv},    // padded
      {"Al\0ce Longname"sv, "Al"sv},     // left over from a longer value
      {"a\0b\0c"sv, "a"sv},              // the first NUL counts
      {"\0Anna"sv, ""sv},                // empty text
      {""sv, ""sv},                      // empty field
      {"Caf\x82\0\xFF"sv, "Caf\x82"sv},  // CP437 bytes are text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpToNul(c.stored), c.text) << ::testing::PrintToString(c.stored);
    const std::vector<std::uint8_t> bytes(c.stored.begin(), c.stored.end());
    EXPECT_EQ(UpToNul(bytes), c.text) << ::testing::PrintToString(c.stored);
  }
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
