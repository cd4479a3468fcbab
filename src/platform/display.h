#pragma once
// Where the screen buffer becomes visible: the terminal, or nothing at all
// for tests, which read the buffer directly.
#include "platform/screen.h"

namespace tev {

class Display {
 public:
  virtual ~Display() = default;
  // Brings the visible screen up to date with the buffer, bells included.
  virtual void Show(Screen& screen) = 0;
};

class HeadlessDisplay : public Display {
 public:
  void Show(Screen& screen) override {
    bells_ += screen.TakeBells();
    screen.MarkClean();
    ++shows_;
  }
  int Bells() const { return bells_; }
  int Shows() const { return shows_; }

 private:
  int bells_ = 0;
  int shows_ = 0;
};

}  // namespace tev
