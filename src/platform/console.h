#pragma once
// The program's view of the machine it runs on: the screen buffer and its
// display, the keyboard and the clock.
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace tev {

class Console {
 public:
  Console(Display& display, Keyboard& keyboard, Clock& clock)
      : display_(display), keyboard_(keyboard), clock_(clock) {}

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  const Clock& clock() const { return clock_; }

  // The key reader of every interactive screen: shows the screen, then waits
  // a few milliseconds for a key so that an idle loop gives up the processor.
  std::string ReadKey();

  // The key test of long jobs: never waits, and shows the screen at most
  // a few dozen times a second so that progress output stays cheap.
  std::string PollKey();

  // The progress of a long job that reads no keys: the screen is shown at
  // most a few dozen times a second.
  void ShowProgress();
  // Shows the screen now.
  void Flush();
  // See Display::SetSelectionBackground.
  void SetSelectionBackground(int background) { display_.SetSelectionBackground(background); }

  static constexpr int kIdleWaitMs = 10;
  static constexpr int kProgressIntervalMs = 40;

 private:
  Screen screen_;
  Display& display_;
  Keyboard& keyboard_;
  Clock& clock_;
  double last_flush_ = -1;
};

}  // namespace tev
