/*
 * Runs the whole program against a pseudo-terminal with scripted keys and notes the display's byte
 * count whenever a key is asked for. The keyboard wrapper takes the count, then passes the request
 * on to the script.
 */
#include "support/terminal_bytes.h"

#include <sstream>

#include "platform/terminal_display.h"
#include "startup/run.h"
#include "support/pty.h"

namespace tev::testing {

namespace {

struct CountingKeys : Keyboard {
  Keyboard& inner;
  TerminalDisplay& display;
  std::vector<std::uint64_t>& sent;
  CountingKeys(Keyboard& k, TerminalDisplay& d, std::vector<std::uint64_t>& s)
      : inner(k), display(d), sent(s) {}
  std::string NextKey(int wait_ms) override {
    // Noted before the inner read, because that read throws when the script is empty and the last
    // count would otherwise be missing.
    sent.push_back(display.BytesWritten());
    return inner.NextKey(wait_ms);
  }
};

}  // namespace

std::vector<std::uint64_t> TerminalBytesBeforeEachKey(
    const std::string& folder, const std::function<void(ScriptedKeyboard&)>& keys) {
  Pty pty(25, 80);
  TerminalDisplay display(pty.Terminal(), pty.Terminal(), "xterm-256color");
  FakeClock clock;
  ScriptedKeyboard scripted(clock);
  // The script is filled before the program starts, since nothing adds keys during the run.
  keys(scripted);
  Files files(DosNames([](const std::string&) { return std::nullopt; }, folder));
  std::ostringstream output;
  LineOutput out(output, false);
  std::vector<std::uint64_t> sent;
  CountingKeys counting(scripted, display, sent);
  Console console(display, counting, clock);
  Tev tev(console, files, out);
  try {
    RunTev(tev, {});
  } catch (const ScriptFinished&) {
  }
  display.Close();
  return sent;
}

}  // namespace tev::testing
