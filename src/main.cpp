// Entry point: the command tail is the arguments joined by blanks, as DOS
// hands it over.
#include <unistd.h>

#include <iostream>
#include <string>

#include "platform/console.h"
#include "platform/display.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/line_output.h"
#include "startup/run.h"

namespace {

// Until the terminal backend is wired in, the interactive run ends at once.
class NoKeyboard : public tev::Keyboard {
 public:
  std::string NextKey(int) override { tev::EndProgram(0); }
};

std::string CommandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

std::string CurrentDirectory() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? buffer : ".";
}

}  // namespace

int main(int argc, char** argv) {
  tev::Files files(tev::DosNames(tev::ProcessEnvironment(), CurrentDirectory()));
  tev::LineOutput out(std::cout, ::isatty(1));
  tev::SystemClock clock;
  tev::HeadlessDisplay display;
  NoKeyboard keyboard;
  tev::Console console(display, keyboard, clock);
  tev::Tev tev(console, files, out);
  return tev::RunToErrorlevel(tev, CommandTail(argc, argv), [] {});
}
