// The one rule by which the record screen's W and the command words store
// a new password.
#include "userfile/password_change.h"

#include <gtest/gtest.h>

#include "userfile/password_digest.h"

namespace tev {
namespace {

// The date word holds years since 1980, month and day, here 46, 3 and 14 for 2026-03-14. In 0x6A20
// the hours start at bit 11 and the minutes at bit 5, which gives 13:17:00.
constexpr DateStamp kNow{static_cast<std::uint16_t>(46 << 9 | 3 << 5 | 14), 0x6A20};

TEST(StorePassword, TheRecordsOwnRuleDigestOrTextAndEmptyForNone) {
  const struct Case {
    const char* why;
    std::uint8_t flags1;
    std::string password;
    std::string stored;
    std::uint8_t flags1_after;
  } cases[] = {
      {"a digest for a digest", 0x41, "Secret", PasswordDigest("secret"), 0x41},
      {"none: the digest bit goes", 0x41, "", std::string(16, '\0'), 0x01},
      {"the text for a text", 0x01, "Secret", "Secret", 0x01},
      {"no text", 0x01, "", std::string(16, '\0'), 0x01},
      {"all sixteen", 0x00, "sixteen-letters!", "sixteen-letters!", 0x00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    UserRecord record(kLinuxLayout);
    // An old password lies in the record first, so the cases that store none show that its bytes
    // are overwritten.
    record.setPassword("old one");
    record.setFlags1(c.flags1);
    StorePassword(record, c.password, kNow);
    std::string expected = c.stored;
    // password() gives the whole 16-byte field, so a shorter expected text needs NULs behind it to
    // compare equal.
    expected.resize(16, '\0');
    EXPECT_EQ(record.password(), expected);
    EXPECT_EQ(record.flags1(), c.flags1_after);
    EXPECT_EQ(record.passwordChangeStamp(), kNow);
  }
}

TEST(PasswordProblem, TooLongOrAControlCharacterWithoutTheText) {
  EXPECT_EQ(PasswordProblem("sixteen-letters!"), std::nullopt);
  EXPECT_EQ(PasswordProblem(""), std::nullopt);
  // Byte 0x94 is a letter in code page 437, so a byte above 0x7F is not taken for a control
  // character.
  EXPECT_EQ(PasswordProblem("K\x94nig"), std::nullopt);
  EXPECT_EQ(PasswordProblem("seventeen-letters"), "a password has at most 16 characters");
  EXPECT_EQ(PasswordProblem("tab\there"), "a password holds no control characters");
}

}  // namespace
}  // namespace tev
