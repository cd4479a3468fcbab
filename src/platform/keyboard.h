#pragma once
// Keys as DOS key texts: one character for an ordinary key, NUL followed by
// the scan code for an extended key, empty when no key arrived.
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/clock.h"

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

// Thrown by the scripted keyboard when a test's keys have all been read: the
// program unwinds to the harness, which treats it as a clean stop.
struct ScriptFinished {};

// A keyboard for tests: a queue of key texts and pauses. A pause makes the
// next read return nothing and moves the fake clock on.
class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(FakeClock& clock) : clock_(clock) {}

  void Type(std::string_view text);  // each byte one ordinary key
  void Press(std::string key) { steps_.push_back({std::move(key), 0, false}); }
  void Pause(int milliseconds) { steps_.push_back({"", milliseconds, false}); }
  // A key that a running job's non-waiting key test sees. Plain keys are only
  // delivered to waiting reads, so a job's key tests do not eat them.
  void Interrupt(std::string key) { steps_.push_back({std::move(key), 0, true}); }
  bool Empty() const { return steps_.empty(); }

  std::string NextKey(int wait_ms) override;

 private:
  struct Step {
    std::string key;
    int pause_ms;
    bool interrupt;
  };
  FakeClock& clock_;
  std::deque<Step> steps_;
};

}  // namespace tev
