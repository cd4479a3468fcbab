#pragma once
// The keyboard of the tests: a queue of key texts and pauses, read on the
// fake clock.
#include <deque>
#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "support/fake_clock.h"

namespace tev {

// Thrown by the scripted keyboard when a test's keys have all been read: the
// program unwinds to the harness, which treats it as a clean stop.
struct ScriptFinished {};

// A pause makes the next read return nothing and moves the fake clock on.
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
