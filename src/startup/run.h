#pragma once
// The program from its arguments to its errorlevel.
#include <functional>

#include "startup/command_line.h"
#include "state/tev.h"

namespace tev {

// Runs the start-up sequence and the run it chooses, a command's with the
// exit status it returns. Ends by throwing ProgramEnd, FailureExit
// (platform/failure.h) or UsageError (cli/usage_error.h); an exception
// that is no std::exception passes through, as the tests' end of their
// scripted keys does.
[[noreturn]] void RunTev(Tev& tev, const Arguments& arguments);

// Runs RunTev and turns its end into the errorlevel: puts the full screen
// away, then prints the end's message, the usage error (on the error stream,
// exit status 4) or the failure exit's report (a quiet run's errors on the
// error stream too).
int RunToErrorlevel(Tev& tev, const Arguments& arguments,
                    const std::function<void()>& put_away_screen);

}  // namespace tev
