#include "startup/run.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "cli/batch_purge.h"
#include "cli/batch_sort.h"
#include "cli/endings.h"
#include "cli/exit_status.h"
#include "cli/result_output.h"
#include "cli/user_export.h"
#include "platform/failure.h"
#include "screen/main_loop.h"
#include "startup/key_table.h"
#include "startup/options.h"
#include "startup/start_up.h"

namespace tev {
namespace {

// The failure exit: the screen is put away first, then the report: what
// failed, where it is known, and the error code; on the error stream when
// the run is quiet.
int ReportFailure(Tev& tev, const FailureExit& failed,
                  const std::function<void()>& put_away_screen) {
  put_away_screen();
  if (tev.out.Quiet()) tev.out.MessagesToErrors();
  char number[8];
  std::snprintf(number, sizeof number, "%03d", static_cast<int>(failed.failure));
  tev.out.Line();
  if (!failed.what.empty()) tev.out.Line("  " + failed.what, tev.palette[12]);
  tev.out.Print(std::string("  Exiting with errorlevel 1, error code = D") + number + ".",
                tev.palette[12]);
  tev.out.Alert(tev.config.AlertChar);
  tev.out.EndLine();
  return 1;
}

}  // namespace

void RunTev(Tev& tev, const Arguments& arguments) {
  const RunChoice choice = StartUp(tev, arguments);
  if (choice.Command) EndProgram(Errorlevel(choice.Command.work(tev)));
  if (choice.Export != ExportFormat::kNone) {
    ResultOutput output(tev, "the export");
    ExportUsers(tev, choice.Export, output);
    output.Finish();
    EndProgram(Errorlevel(ExitStatus::kDone));
  }
  if (choice.BatchPurge) {
    // The switch's errorlevel, and the option's, is 0 after a refusal too:
    // the BBS's batch files take anything else for a failure.
    RunBatchPurge(tev);
    EndProgram(0);
  }
  if (choice.BatchSort) RunBatchSort(tev);
  RunInteractive(tev, MainKeys());
}

int RunToErrorlevel(Tev& tev, const Arguments& arguments,
                    const std::function<void()>& put_away_screen) {
  try {
    RunTev(tev, arguments);
  } catch (const ProgramEnd& end) {
    put_away_screen();
    // A quiet run's standard output holds what it did, and no error.
    if (tev.out.Quiet() && end.errorlevel != 0) tev.out.MessagesToErrors();
    tev.out.Lines(end.lines, end.alert, end.colour, end.background);
    // A run whose report is lost has not said what it did.
    if (end.errorlevel == 0 && tev.out.Lost()) {
      tev.out.Complain(std::string("tev: the report could not be written: ") +
                       std::strerror(tev.out.LostError()));
      return 1;
    }
    return end.errorlevel;
  } catch (const UsageError& error) {
    put_away_screen();
    tev.out.Complain(UsageErrorLine(error));
    return Errorlevel(ExitStatus::kUsage);
  } catch (const FailureExit& failure) {
    return ReportFailure(tev, failure, put_away_screen);
  } catch (const std::exception& unexpected) {
    // Whatever else goes wrong still restores the terminal and reports.
    return ReportFailure(tev, {Failure::kUnexpected, unexpected.what()}, put_away_screen);
  }
}

}  // namespace tev
