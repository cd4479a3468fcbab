/*
 * Stores a new password in a user record, as digest or as text by the record's own flag, and tells
 * why a typed one cannot be stored. StorePassword does not check the password itself, so
 * PasswordProblem has to be asked first.
 */
#include "userfile/password_change.h"

#include <algorithm>
#include <cstdint>

#include "userfile/password_digest.h"

namespace tev {

void StorePassword(UserRecord& record, std::string_view password, DateStamp now) {
  const bool digest = (record.flags1() & kEncryptedPassword) != 0;
  if (!digest) {
    record.setPassword(password);
  } else if (password.empty()) {
    record.setPassword("");
    // Left set, the flag would have the emptied field taken for a digest.
    record.setFlags1(static_cast<std::uint8_t>(record.flags1() & ~kEncryptedPassword));
  } else {
    record.setPassword(PasswordDigest(password));
  }
  record.setPasswordChangeStamp(now);
}

std::optional<std::string> PasswordProblem(std::string_view password) {
  if (password.size() > kPasswordWidth) {
    return "a password has at most " + std::to_string(kPasswordWidth) + " characters";
  }
  const bool control = std::ranges::any_of(password, [](char c) {
    // Where char is signed, a CP437 letter above 0x7F would be negative and count as a control
    // character.
    const auto byte = static_cast<std::uint8_t>(c);
    return byte < 0x20 || byte == 0x7F;
  });
  if (control) return "a password holds no control characters";
  return std::nullopt;
}

}  // namespace tev
