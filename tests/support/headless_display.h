#pragma once
// The display of the tests: shows nothing, so that a test reads the screen
// buffer directly, and counts what reached it.
#include <functional>

#include "platform/display.h"

namespace tev {

class HeadlessDisplay : public Display {
 public:
  void Show(Screen& screen) override {
    if (on_show) on_show(screen);
    bells_ += screen.TakeBells();
    screen.MarkClean();
    ++shows_;
  }
  void SetSelectionBackground(int background) override { selection_background_ = background; }
  int Bells() const { return bells_; }
  int Shows() const { return shows_; }
  int SelectionBackground() const { return selection_background_; }

  // Called at every show with the screen as shown, so that a test can see
  // what reached the display while a job was still running.
  std::function<void(const Screen&)> on_show;

 private:
  int bells_ = 0;
  int shows_ = 0;
  int selection_background_ = -1;
};

}  // namespace tev
