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
  // The DOS background that inputs and selections stand on, for a display
  // that shows no colours and marks them in reverse video instead.
  virtual void SetSelectionBackground(int /*background*/) {}
};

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
