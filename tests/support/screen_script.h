#pragma once
// Scripted keys and the record screen as the tests of single screens use
// them.
#include <functional>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "screen/record_screen.h"
#include "state/palette.h"
#include "support/golden_screen.h"
#include "support/harness.h"
#include "support/sample_state.h"
#include "support/scratch_folder.h"

namespace tev::testing {

inline void UseScheme(Harness& h, Scheme scheme) {
  h.tev.config.ColourScheme = scheme;
  h.tev.palette = ComputePalette(scheme);
}

// Scripted input: extended keys as ExtendedKey(...), other entries typed
// one byte per key.
using Keys = std::vector<std::string>;

inline void Script(ScriptedKeyboard& keyboard, const Keys& keys) {
  for (const std::string& k : keys) {
    if (k.size() == 2 && k[0] == '\0') {
      keyboard.Press(k);
    } else {
      keyboard.Type(k);
    }
  }
}

inline void Script(Harness& h, const Keys& keys) {
  Script(h.keys, keys);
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

// A harness on the sample state with the record screen started as the
// program starts it (StartOnSampleState), as the boxes and lists find it;
// prepare changes the state before the start.
struct OnRecordScreen {
  explicit OnRecordScreen(
      Scheme scheme, const std::function<void(Tev&)>& prepare = [](Tev&) {}) {
    FillSampleState(h.tev, scheme);
    prepare(h.tev);
    StartOnSampleState(h.tev, folder.Host());
    text = TextGrid(h.screen());
    attributes = AttributeGrid(h.screen());
  }
  void ExpectRecordScreenBack() const {
    EXPECT_EQ(TextGrid(h.console.screen()), text);
    EXPECT_EQ(AttributeGrid(h.console.screen()), attributes);
  }
  ScratchFolder folder;
  Harness h{folder.Host()};
  std::string text;        // the record screen before
  std::string attributes;  // and its colours
};

}  // namespace tev::testing
