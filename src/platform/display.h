#pragma once
// Where the screen buffer becomes visible: the terminal, or nothing at all
// for tests, which read the buffer directly (tests/support/headless_display.h).
#include "platform/screen.h"

namespace tev {

class Display {
 public:
  virtual ~Display() = default;
  // Brings the visible screen up to date with the buffer, bells included.
  virtual void Show(Screen& screen) = 0;
  // The DOS background that inputs and selections stand on, for a display
  // that shows no colours and marks them in reverse video instead.
  virtual void SetSelectionBackground(int /*background*/) {}
};

}  // namespace tev
