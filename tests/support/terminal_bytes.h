#pragma once
// What the whole program sends to a real terminal, key by key, for the tests
// that weigh a screen change against a full redraw.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/scripted_keyboard.h"

namespace tev::testing {

// Runs the program in the folder on a pseudo-terminal of 80x25 with the
// keys; the bytes sent before each key was read, and before the read that
// found no key left.
std::vector<std::uint64_t> TerminalBytesBeforeEachKey(
    const std::string& folder, const std::function<void(ScriptedKeyboard&)>& keys);

}  // namespace tev::testing
