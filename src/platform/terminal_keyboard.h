#pragma once
// Keys from a real terminal: raw bytes read from the display's terminal
// and decoded into DOS key texts. While waiting it sleeps in poll(), so an
// idle key loop costs next to nothing; it is also where the signals the
// display caught are acted on.
#include <cstdint>
#include <string>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/terminal_display.h"

namespace tev {

class TerminalKeyboard : public Keyboard {
 public:
  explicit TerminalKeyboard(TerminalDisplay& display) : display_(display) {}

  // Ends the program (ProgramEnd, errorlevel 128 + signal) after SIGINT,
  // SIGQUIT, SIGTERM or SIGHUP, and when the terminal's input has ended. Keys typed
  // while the terminal is too small for the screen are dropped.
  std::string NextKey(int wait_ms) override;

 private:
  std::string TakeKey(std::int64_t now_ms);
  void Read(int timeout_ms);

  TerminalDisplay& display_;
  KeyDecoder decoder_;
  bool terminal_keys_added_ = false;
};

}  // namespace tev
