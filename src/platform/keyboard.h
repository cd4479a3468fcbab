#pragma once
// Keys as DOS key texts: one character for an ordinary key, NUL followed by
// the scan code for an extended key, empty when no key arrived. The tests
// script them (tests/support/scripted_keyboard.h).
#include <string>

namespace tev {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key, waiting at most wait_ms for one to arrive; 0 does not wait.
  virtual std::string NextKey(int wait_ms) = 0;
};

// Extended key text for a scan code.
inline std::string ExtendedKey(int scan_code) {
  return std::string{'\0', static_cast<char>(scan_code)};
}

namespace scan {
inline constexpr int kShiftTab = 15, kF1 = 59, kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75,
                     kRight = 77, kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83,
                     kCtrlEnd = 117;
}  // namespace scan

// The ordinary keys that end an edit or a choice.
namespace ascii {
inline constexpr char kEnter = 13, kEsc = 27, kCtrlEnter = 10;
}  // namespace ascii

}  // namespace tev
