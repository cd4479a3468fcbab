#include "userfile/user_index.h"


namespace tev {

std::uint32_t NameHash(const std::string& text) {
  std::uint32_t h = 0;
  for (char ch : text) {
    if (ch == '\0') break;
    // The BBS passes each byte as a signed char through tolower (C locale),
    // so bytes above 0x7F are added sign-extended.
    int c = static_cast<signed char>(ch);
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    h = (h << 4) + static_cast<std::uint32_t>(c);
    std::uint32_t g = h & 0xF0000000u;
    if (g != 0) {
      h |= g >> 24;
      h |= g;
    }
  }
  return h & 0x7FFFFFFFu;
}

}  // namespace tev
