#pragma once
// Where the screen buffer becomes visible: the terminal, or nothing at all
// for tests, which read the buffer directly.
#include <functional>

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
    if (on_show) on_show(screen);
    bells_ += screen.TakeBells();
    screen.MarkClean();
    ++shows_;
  }
  int Bells() const { return bells_; }
  int Shows() const { return shows_; }

  // Called at every show with the screen as shown, so that a test can see
  // what reached the display while a job was still running.
  std::function<void(const Screen&)> on_show;

 private:
  int bells_ = 0;
  int shows_ = 0;
};

}  // namespace tev
