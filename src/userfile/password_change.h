#pragma once
// A new password stored the way the record keeps its password: the record
// screen's W command and the command words share this, so that a password
// is never stored one way by one and another way by the other.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "userfile/user_record.h"

namespace tev {

// The password field's width, which is also the longest password.
inline constexpr std::size_t kPasswordWidth = 16;

// Stores the password (CP437): its digest where the record keeps one
// (flags1 bit 6), else the text. An empty password leaves the user without
// one, and a record that kept a digest then keeps none (bit 6 cleared), as
// the BBS has a guest account. The change is stamped with the time given.
void StorePassword(UserRecord& record, std::string_view password, DateStamp now);

// Why a typed password (CP437) cannot be stored: longer than the field, or
// holding a control character, which no caller can type. The password is
// not repeated in the text.
std::optional<std::string> PasswordProblem(std::string_view password);

}  // namespace tev
