// Entry point: the arguments go to start-up as the host hands them over; it
// joins them into the DOS command tail unless they are options.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/line_output.h"
#include "platform/terminal_display.h"
#include "platform/terminal_keyboard.h"
#include "startup/run.h"

namespace {

std::string CurrentDirectory() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? buffer : ".";
}

}  // namespace

int main(int argc, char** argv) {
  // A full disk under a file size limit and a reader of the report that
  // went away are failures to handle, not reasons to die with a job half
  // done: writes report EFBIG and EPIPE instead.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  tev::Files files(tev::DosNames(tev::ProcessEnvironment(), CurrentDirectory()));
  tev::LineOutput out(std::cout, ::isatty(1));
  tev::SystemClock clock;
  // The terminal is taken over only when the interactive run first draws.
  tev::TerminalDisplay display(STDIN_FILENO, STDOUT_FILENO);
  tev::TerminalKeyboard keyboard(display);
  tev::Console console(display, keyboard, clock);
  tev::Tev tev(console, files, out);
  tev.paths.InstalledHelpPath = TEV_INSTALLED_HELP;
  const tev::Arguments arguments(argv + 1, argv + argc);
  return tev::RunToErrorlevel(tev, arguments, [&] { display.Close(); });
}
