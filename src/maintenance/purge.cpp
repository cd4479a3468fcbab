#include "maintenance/purge.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "maintenance/job_refusal.h"
#include "maintenance/purge_pass.h"
#include "maintenance/purge_report.h"
#include "maintenance/sort_order.h"
#include "screen/main_loop.h"
#include "toolkit/box_drawing.h"
#include "toolkit/boxes.h"
#include "toolkit/spinner.h"
#include "userfile/user_file.h"

namespace tev {

namespace {

constexpr int kSpinnerRow = 14, kPackingColumn = 51, kLastReadColumn = 50;
constexpr int kRecordsPerTurn = 10, kFilesPerTurn = 5;

// The records count in file order from here on.
void FollowTheNewFile(Tev& tev, const PurgeOutcome& outcome) {
  RecordBuffer& rec = tev.rec;
  if (outcome.purged > 0) {
    // Both steps belong together: a sorted order refers to record places that the pass has
    // changed, and the last index follows from the kept count. With 30 kept the last is 29, and a
    // current record of 40 is pulled back to 29 below.
    DropSortedOrder(rec);
    rec.LastRecord = outcome.kept - 1;
  }
  // With no record at all LastRecord is -1; the index then rests at 0 and nothing is loaded.
  rec.CurrentRecord = std::max(0, std::min(rec.CurrentRecord, rec.LastRecord));
  if (rec.LastRecord >= 0) LoadCurrent(tev.files, tev.CurrentFile(), rec);
}

// What the purge did, over the record screen as the purge leaves it: its
// progress boxes go first.
void ShowResult(Tev& tev, std::string_view text) {
  tev.RedrawAllBeneath();
  ShowMessage(tev, text);
}

// Whether the purge goes on once asked for: the operator declined; it was
// refused, and a box said why (no user file, a node on line, an edit on the
// screen that cannot be written back); or it may go.
enum class PurgeStart { kGo, kDeclined, kRefused };

PurgeStart StartPurge(Tev& tev) {
  const PromptAnswer answer = PromptBox(tev, PromptKind::kPackUserFile);
  // The question goes once answered, before a refusal, a write-back's notice
  // or a record read again is drawn where it stood.
  tev.RedrawAllBeneath();
  if (answer != PromptAnswer::kYes) return PurgeStart::kDeclined;
  switch (CheckUserFileJob(tev)) {
    case Refusal::kNoUserFile:
      ShowMessage(tev, tev.paths.UserFilePath + " NOT Found! ");
      return PurgeStart::kRefused;
    case Refusal::kBbsActive:
      ShowMessage(tev, "Active File Found!  Pack Later...");
      return PurgeStart::kRefused;
    case Refusal::kNone:
      break;
  }
  // An edit that cannot be written stays on the screen; the purge waits.
  return WriteBackIfModified(tev) ? PurgeStart::kGo : PurgeStart::kRefused;
}

// The purge under its progress boxes, then what it did in a message box.
void RunPurge(Tev& tev) {
  PromptBox(tev, PromptKind::kPackingUserFile);
  Spinner records(kSpinnerRow, kPackingColumn, '|');
  std::optional<Spinner> files;
  int found = 0;
  PurgeProgress progress;
  progress.record_read = [&](std::int32_t number) {
    if (number % kRecordsPerTurn == 0) records.Turn(tev);
  };
  progress.finish.clearing_slots = [&] {
    PromptBox(tev, PromptKind::kPackingLastRead);
    files.emplace(kSpinnerRow, kLastReadColumn, '\\');
  };
  progress.finish.slot_file = [&] {
    if (found++ % kFilesPerTurn == 0) files->Turn(tev);
  };
  const auto result = PurgeUserFile(tev, progress);
  if (const auto* failed = std::get_if<PurgeFailure>(&result)) {
    // The files are not as one whole run leaves them: nothing more may be
    // written to them before the next start finishes the purge.
    if (failed->left) EndProgram(1, {"  " + failed->text + "."}, kBell);
    return ShowResult(tev, failed->text);
  }
  const PurgeOutcome& outcome = std::get<PurgeOutcome>(result);
  FollowTheNewFile(tev, outcome);
  ShowResult(tev, outcome.purged < 1 ? "No users to purge..."
                                     : "Finished packing!  Packed " +
                                           std::to_string(outcome.purged) + " user(s).");
}

}  // namespace

Redraw PackUserFile(Tev& tev) {
  const PurgeStart start = StartPurge(tev);
  if (start == PurgeStart::kDeclined) return Redraw::kNothing;
  if (start == PurgeStart::kGo) RunPurge(tev);
  return Redraw::kValues;
}

BatchPurgeEnd PurgeInBatch(Tev& tev) {
  LineOutput& out = tev.out;
  const Palette& p = tev.palette;
  out.Line(" Purging:                             Reason:", p[12]);
  out.Line(" " + Rule(36) + " " + Rule(41), p[13]);
  const std::optional<char> alert = tev.config.AlertChar;
  switch (CheckUserFileJob(tev)) {
    case Refusal::kNoUserFile:
      out.Lines(std::vector{tev.paths.UserFilePath + " NOT Found!"}, alert);
      return BatchPurgeEnd::kNoUserFile;
    case Refusal::kBbsActive:
      out.Lines(std::vector<std::string>{" ACTIVE*.BBS Found!  Purge Later..."}, alert, p[14]);
      return BatchPurgeEnd::kRefused;
    case Refusal::kNone:
      break;
  }
  ReportWindow window(out, p.LabelText);
  PurgeProgress progress;
  progress.purged = [&](const PurgedUser& user) { window.Add(user); };
  progress.finish.clearing_slots = [&] {
    out.Progress();
    out.Progress(" Purging last read pointers...", p[13]);
  };
  progress.finish.deleting_tags = [&] { out.Progress(" Deleting MTAG files...", p[10]); };
  const auto result = PurgeUserFile(tev, progress);
  if (const auto* failed = std::get_if<PurgeFailure>(&result)) {
    if (failed->refused) {
      out.Lines(std::vector{" " + failed->text + "."}, alert, p[14]);
      return BatchPurgeEnd::kRefused;
    }
    if (failed->left) EndProgram(1, {" " + failed->text + "."}, kBell, p[12]);
    out.Line(" " + failed->text, p[12]);
    Fail(failed->failure);
  }
  const PurgeOutcome& outcome = std::get<PurgeOutcome>(result);
  FollowTheNewFile(tev, outcome);
  out.Line(outcome.purged < 1
               ? " No users to purge..."
               : " Finished purging!  Purged " + std::to_string(outcome.purged) + " user(s).",
           p[14]);
  return BatchPurgeEnd::kDone;
}

}  // namespace tev
