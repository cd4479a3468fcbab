/*
 * Hashes the lower-cased password with MD5 and returns the raw digest bytes, not hexadecimal text.
 */
#include "userfile/password_digest.h"

#include <md5.h>

#include <array>
#include <cstdint>

#include "platform/text.h"

namespace tev {

std::string PasswordDigest(std::string_view password) {
  const std::string lower = LowerCase(password);
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const std::uint8_t*>(lower.data()), lower.size());
  std::array<std::uint8_t, MD5_DIGEST_LENGTH> digest;
  MD5Final(digest.data(), &context);
  // Built from a range, so that a zero byte in the digest does not end the string.
  return std::string(digest.begin(), digest.end());
}

}  // namespace tev
