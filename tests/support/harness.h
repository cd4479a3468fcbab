#pragma once
// Runs screens or the whole program with the headless backends: scripted
// keys in, a fake clock, the 80x25 cells out.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/line_output.h"
#include "screen/covered_area.h"
#include "startup/command_line.h"
#include "state/tev.h"
#include "support/fake_clock.h"
#include "support/headless_display.h"
#include "support/scripted_keyboard.h"

namespace tev::testing {

// What Run returns when the keys ran out before the program ended.
inline constexpr int kScriptFinished = -1;

class Harness {
 public:
  // A fresh program state working in the folder (a host path) with the
  // given environment variables and nothing else.
  explicit Harness(const std::string& folder = ".",
                   std::map<std::string, std::string> environment = {});

  FakeClock clock;
  ScriptedKeyboard keys{clock};
  HeadlessDisplay display;
  Console console{display, keys, clock};
  std::ostringstream output;  // the line output, plain text
  std::ostringstream errors;  // its error stream
  LineOutput out{output, false, errors};
  Files files;
  Tev tev{console, files, out};
  // The boxes a test opens put back the record screen, as in the program.
  RecordScreenBeneath beneath{tev};

  // The whole program with the command tail; the errorlevel, or
  // kScriptFinished when the keys ran out first.
  int Run(const std::string& command_tail = "");
  // The same with the arguments as the host hands them over.
  int RunArguments(const Arguments& arguments);

  Screen& screen() { return console.screen(); }
  // A row (1-25) as UTF-8 glyphs, trailing blanks kept.
  std::string Row(int row) const;
  // The CP437 bytes of a span.
  std::string Text(int row, int column, int width) const;
  int Foreground(int row, int column) const;
  int Background(int row, int column) const;
  // The whole screen as text, then the attributes, for failure messages.
  std::string Dump() const;

 private:
  std::map<std::string, std::string> environment_;
};

// A fresh harness on the folder that runs the whole program with the keys
// and expects it to be still running when they run out.
std::unique_ptr<Harness> RunWithKeys(const std::string& folder,
                                     const std::function<void(ScriptedKeyboard&)>& keys,
                                     const std::string& command_tail = "");

}  // namespace tev::testing
