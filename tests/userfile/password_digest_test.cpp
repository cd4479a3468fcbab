// The digests the BBS stored for the passwords of the real trees' users
// (users-*.txt), and the one `printf %s secret | md5sum` prints.
#include "userfile/password_digest.h"

#include <gtest/gtest.h>

namespace tev {
namespace {

TEST(PasswordDigest, IsTheDigestTheBbsStoresOfTheLowerCasedText) {
  const struct Case {
    std::string password, digest;
  } cases[] = {
      {"engine1", "\x93\x8e\x3e\xe8\x9a\x47\x24\x0c\x9e\xca\xe9\x37\x4b\xfb\x0b\x69"},
      {"MiddleMarch", "\xb6\x3a\x84\xd0\x4f\x6f\xf9\xad\xde\xd0\xb8\xff\x5e\xeb\xf5\xf6"},
      {"SECRET42", "\x5c\xe0\x6e\x46\x86\x7d\xe8\x25\x23\x65\x14\x7b\x66\x7f\x1c\x20"},
      {"purple1", "\x38\xfd\x93\xfd\x1d\xbb\x6b\x68\x39\x1d\x94\xc7\x6e\x24\x47\xd5"},
      {"secret", "\x5e\xbe\x22\x94\xec\xd0\xe0\xf0\x8e\xab\x76\x90\xd2\xa6\xee\x69"},
  };
  for (const Case& c : cases) EXPECT_EQ(PasswordDigest(c.password), c.digest) << c.password;
}

// Only A-Z are lower-cased, as the C library does in the C locale: a CP437
// capital above 0x7F (0x90, E acute) stays.
TEST(PasswordDigest, LowerCasesOnlyAsciiLetters) {
  EXPECT_EQ(PasswordDigest("\x90t\xE9"), PasswordDigest("\x90T\xE9"));
  EXPECT_NE(PasswordDigest("\x90"), PasswordDigest("\x82"));
  EXPECT_EQ(PasswordDigest("").size(), 16u);
}

}  // namespace
}  // namespace tev
