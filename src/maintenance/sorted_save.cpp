#include "maintenance/sorted_save.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "maintenance/job_refusal.h"
#include "maintenance/ordered_copy.h"
#include "maintenance/sort_keys.h"
#include "maintenance/sort_order.h"
#include "maintenance/whole_file_job.h"
#include "platform/failure.h"
#include "platform/replacement_file.h"
#include "platform/text.h"
#include "screen/main_loop.h"
#include "toolkit/boxes.h"
#include "userfile/user_file.h"

namespace tev {
namespace {

constexpr char kActiveFileFound[] = "Active File Found!  Sort/Save Later...";

struct SaveNames {
  std::string user_file, temporary, backup, index;
};

SaveNames NamesOf(const Tev& tev) {
  const std::string& base = tev.paths.UserFileBase;
  return {tev.paths.UserFilePath, CompanionName(base, ".U$$"), CompanionName(base, ".BAK"),
          CompanionName(base, ".IDX")};
}

// Why the save did not end as a whole run: the operator's message and the
// batch run's failure number. Refused: another TEV runs a job. Left: the new
// file is in place but a step after it failed, and the job record waits for
// the next start; otherwise the user file is as it was.
struct SaveFailure {
  std::string text;
  Failure failure;
  bool refused = false;
  bool left = false;
  bool order_gone = false;  // the file no longer holds every user the order names
};

SaveFailure FailureOf(const ReplaceFailure& failed, const SaveNames& names) {
  const std::string reason = std::string(": ") + std::strerror(failed.error);
  switch (failed.step) {
    case ReplaceStep::kCreate:
      return {"Cannot create " + names.temporary + reason, Failure::kReplacementCreate};
    case ReplaceStep::kWrite:
      return {"Cannot write " + names.temporary + reason, Failure::kReplacementWrite};
    case ReplaceStep::kBackup:
      return {"Cannot keep the backup " + names.backup + reason, Failure::kReplacementBackup};
    case ReplaceStep::kRename:
      break;
  }
  return {"Cannot rename " + names.temporary + reason, Failure::kReplacementRename};
}

// Appends the records to the new file in the order shown: RecordOrder, then
// the records appended since it was built, in file order.
bool CopyInShownOrder(Tev& tev, std::int32_t count, ReplacementFile& to) {
  auto from = tev.files.Open(tev.paths.UserFilePath, OpenMode::kRead);
  if (!from) Fail(Failure::kUserFileOpen, FileFailure("Cannot open", tev.paths.UserFilePath));
  std::vector<std::int32_t> order(static_cast<std::size_t>(count));
  for (std::int32_t k = 0; k < count; ++k) {
    order[static_cast<std::size_t>(k)] = PhysicalRecord(tev.rec, k);
  }
  return CopyInOrder(*from, tev.rec.Stride, order, to);
}

// The sorted save as a job with a record (whole_file_job.h): the new file
// written whole and flushed, the record made ready, then the name index
// deleted (its record numbers point into the old order) and the new file
// put in place of the user file, the old one kept as the backup. Returns
// the record count, or what failed: the user file is then as it was and the
// new file gone.
std::variant<std::int32_t, SaveFailure> WriteSortedFile(Tev& tev) {
  const SaveNames names = NamesOf(tev);
  // A file cut shorter since the sort (a restored backup, another tool)
  // holds fewer users than the order names: saving it would drop some.
  const std::optional<std::uint64_t> now = tev.files.Length(names.user_file);
  if (now && *now / tev.rec.Stride < tev.rec.RecordOrder.size()) {
    return SaveFailure{names.user_file + " was cut short since the sort: not saved",
                       Failure::kUserFileRead, false, false, true};
  }
  std::variant<WholeFileJob, JobRefusal> begun = WholeFileJob::Begin(tev, JobKind::kSortedSave);
  if (const auto* refused = std::get_if<JobRefusal>(&begun)) {
    return SaveFailure{refused->text, Failure::kJobRecord, true};
  }
  WholeFileJob& job = std::get<WholeFileJob>(begun);
  const ReplacementFile::HostPaths paths =
      ReplacementFile::PathsOf(tev.files, names.user_file, names.temporary);
  JobReplacement replacement{paths.path, paths.temporary, tev.files.HostPath(names.backup),
                             IdentityOf(paths.path), std::nullopt};
  job.record.steps = {replacement};
  if (std::optional<std::string> failed = job.Save()) {
    return SaveFailure{*failed, Failure::kJobRecord};
  }
  const std::optional<std::uint64_t> length = tev.files.Length(names.user_file);
  if (!length) Fail(Failure::kUserFileOpen, FileFailure("Cannot open", names.user_file));
  const auto count = static_cast<std::int32_t>(*length / tev.rec.Stride);
  ReplacementFile sorted(tev.files, names.user_file, names.temporary);
  if (!CopyInShownOrder(tev, count, sorted) || !sorted.Flush()) {
    return FailureOf(*sorted.failure(), names);
  }
  replacement.fresh = sorted.Identity();
  job.record.steps = {JobRemoval{tev.files.HostPath(names.index), std::nullopt}, replacement};
  job.record.phase = JobPhase::kReady;
  if (std::optional<std::string> failed = job.Save()) {
    return SaveFailure{*failed, Failure::kJobRecord};
  }
  sorted.HandOver();
  const Settlement settled = job.Settle();
  switch (settled.result) {
    case SettleResult::kFinished:
      return count;
    case SettleResult::kUndone:
      return SaveFailure{settled.text, Failure::kReplacementRename};
    case SettleResult::kLeft:
    case SettleResult::kMismatch:
      break;
  }
  return SaveFailure{settled.text + "; " + LeftForNextStart(JobKind::kSortedSave),
                     Failure::kReplacementRename, false, true};
}

// The record numbers count in file order from here on: the user shown stays
// the one shown, by its place in the file, and is loaded again, so that no
// edit lands on another user.
void LeaveTheSortedView(Tev& tev) {
  RecordBuffer& rec = tev.rec;
  rec.CurrentRecord = PhysicalRecord(rec, rec.CurrentRecord);
  DropSortedOrder(rec);
  rec.LastRecord = CountRecords(tev.files, tev.paths.UserFilePath, rec);
  rec.CurrentRecord = std::min(rec.CurrentRecord, rec.LastRecord);
  ShowCurrentRecord(tev);
}

std::string FieldName(int field) {
  return Trim(SortFieldLabels()[static_cast<std::size_t>(field)].label);
}

// What the save did, said once it is done: the users, the order, the
// backup.
std::vector<std::string> SavedNotice(const Tev& tev, std::int32_t users) {
  const RecordBuffer& rec = tev.rec;
  std::string order = "sorted by " + FieldName(rec.PrimarySortKey);
  if (rec.SecondarySortKey > 0) order += ", then by " + FieldName(rec.SecondarySortKey);
  return {"Saved " + std::to_string(users) + (users == 1 ? " user" : " users") + " to " +
              tev.paths.UserFilePath + ", " + order + ".",
          "The file as it was is " + NamesOf(tev).backup + "."};
}

}  // namespace

Redraw SaveSortedFile(Tev& tev) {
  RecordBuffer& rec = tev.rec;
  if (rec.PrimarySortKey == 0) return Redraw::kNothing;
  if (!WriteBackIfModified(tev)) return Redraw::kNothing;
  switch (CheckUserFileJob(tev)) {
    case Refusal::kNoUserFile:
      ShowMessage(tev, tev.paths.UserFilePath + " NOT Found! ");
      return Redraw::kNothing;
    case Refusal::kBbsActive:
      ShowMessage(tev, kActiveFileFound);
      LeaveTheSortedView(tev);
      return Redraw::kNothing;
    case Refusal::kNone:
      break;
  }
  PromptBox(tev, PromptKind::kSavingSorted);
  const auto written = WriteSortedFile(tev);
  RedrawCounters(tev);
  if (const auto* failed = std::get_if<SaveFailure>(&written)) {
    if (failed->left) EndProgram(1, {"  " + failed->text + "."}, kBell);
    ShowMessage(tev, failed->text);
    if (failed->order_gone) LeaveTheSortedView(tev);
    return Redraw::kNothing;
  }
  const std::int32_t count = std::get<std::int32_t>(written);
  const std::vector<std::string> saved = SavedNotice(tev, count);
  DropSortedOrder(rec);
  rec.LastRecord = count - 1;
  rec.CurrentRecord = std::min(rec.CurrentRecord, rec.LastRecord);
  ShowCurrentRecord(tev);
  NoticeBox(tev, saved);
  return Redraw::kNothing;
}

void SaveSortedFileInBatch(Tev& tev) {
  RecordBuffer& rec = tev.rec;
  if (rec.PrimarySortKey == 0) return;
  const int red = tev.palette[12];
  constexpr int kBlack = 0;
  switch (CheckUserFileJob(tev)) {
    case Refusal::kNoUserFile:
      EndProgram(2, {tev.paths.UserFilePath + " NOT Found!"}, kBell, red, kBlack);
    case Refusal::kBbsActive:
      EndProgram(2, {kActiveFileFound}, kBell, red, kBlack);
    case Refusal::kNone:
      break;
  }
  tev.out.Progress("  Saving sorted " + tev.paths.UserFilePath + " file.", red);
  const auto written = WriteSortedFile(tev);
  if (const auto* failed = std::get_if<SaveFailure>(&written)) {
    if (failed->refused || failed->left || failed->order_gone) {
      EndProgram(2, {failed->text + "."}, kBell, red);
    }
    Fail(failed->failure, failed->text);
  }
  DropSortedOrder(rec);
  rec.LastRecord = std::get<std::int32_t>(written) - 1;
}

}  // namespace tev
