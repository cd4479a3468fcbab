// Entry point: the command tail is the arguments joined by blanks, as DOS
// hands it over.
#include <unistd.h>

#include <iostream>
#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/line_output.h"
#include "platform/terminal_display.h"
#include "platform/terminal_keyboard.h"
#include "startup/run.h"

namespace {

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
  // The terminal is taken over only when the interactive run first draws.
  tev::TerminalDisplay display(STDIN_FILENO, STDOUT_FILENO);
  tev::TerminalKeyboard keyboard(display);
  tev::Console console(display, keyboard, clock);
  tev::Tev tev(console, files, out);
  return tev::RunToErrorlevel(tev, CommandTail(argc, argv), [&] { display.Close(); });
}
