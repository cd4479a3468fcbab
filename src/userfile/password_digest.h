#pragma once
// The BBS keeps most passwords encrypted (flags1 bit 6): the 16 bytes of the
// password field hold the MD5 digest of the password in lower case.
#include <string>
#include <string_view>

namespace tev {

// The 16 bytes the BBS stores for the password: the digest of the text with
// its letters A-Z lower-cased.
std::string PasswordDigest(std::string_view password);

}  // namespace tev
