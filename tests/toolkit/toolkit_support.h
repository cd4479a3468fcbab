#pragma once
// Small helpers for the toolkit tests.
#include <string>
#include <vector>

#include "menus/palette.h"
#include "platform/keyboard.h"
#include "support/harness.h"

namespace tev::testing {

inline void UseScheme(Harness& h, int scheme) {
  h.tev.config.ColourScheme = scheme;
  h.tev.palette = ComputePalette(scheme);
}

// Scripted input: extended keys as ExtendedKey(...), other entries typed
// one byte per key.
using Keys = std::vector<std::string>;

inline void Script(Harness& h, const Keys& keys) {
  for (const std::string& k : keys) {
    if (k.size() == 2 && k[0] == '\0') {
      h.keys.Press(k);
    } else {
      h.keys.Type(k);
    }
  }
}

// Runs a screen until it ends or the scripted keys run out, so that a test
// can look at a screen that is still open. True when the keys ran out.
template <class Operation>
bool RunUntilKeysRunOut(Operation run) {
  try {
    run();
  } catch (const ScriptFinished&) {
    return true;
  }
  return false;
}

}  // namespace tev::testing
