#include "support/scripted_keyboard.h"

namespace tev {

void ScriptedKeyboard::Type(std::string_view text) {
  for (char c : text) Press(std::string(1, c));
}

std::string ScriptedKeyboard::NextKey(int wait_ms) {
  if (wait_ms == 0) {
    clock_.Advance(1);
    if (steps_.empty() || !steps_.front().interrupt) return "";
  }
  if (steps_.empty()) throw ScriptFinished{};
  Step step = std::move(steps_.front());
  steps_.pop_front();
  if (step.pause_ms > 0) {
    clock_.Advance(step.pause_ms);
    return "";
  }
  // Every read takes a little time, so loops waiting on the clock end.
  if (wait_ms > 0) clock_.Advance(wait_ms);
  return step.key;
}

}  // namespace tev
