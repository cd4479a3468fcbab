/*
 * Applies one edit to many users in two passes. EditUsers has CheckEdits try the edit on the
 * chosen users and, unless a stop, an empty choice or a dry run ends it there, passes the plan to
 * WritePlan. WritePlan takes the whole-file lock, opens the user file and lets one Writer go
 * through the planned users, reading and editing each again before storing it. A user who no
 * longer fits is skipped with a note, while a failed write ends the loop; the single flush comes
 * after the last user.
 */
#include "maintenance/user_edits.h"

#include <algorithm>
#include <variant>

#include "maintenance/edit_check.h"
#include "maintenance/edit_store.h"
#include "maintenance/whole_file_job.h"
#include "platform/text.h"
#include "userfile/user_index.h"

namespace tev {
namespace {

EditReport Stopped(EditOutcome outcome, std::string message) {
  EditReport report;
  report.outcome = outcome;
  report.message = std::move(message);
  return report;
}

// The index hashes both names up to their NUL.
bool NamesDiffer(RecordView a, RecordView b) {
  return UpToNul(a.Text(UserField::userName)) != UpToNul(b.Text(UserField::userName)) ||
         UpToNul(a.Text(UserField::alias)) != UpToNul(b.Text(UserField::alias));
}

// The second pass: each planned user's change made again on the record as
// the file holds it now and its changed bytes stored, the index entry and
// the description first.
class Writer {
 public:
  Writer(Tev& tev, const EditRequest& request, const FieldContext& context, File& file,
         const EditGeometry& geometry)
      : tev_(tev),
        request_(request),
        context_(context),
        store_(file, geometry.layout, geometry.stride, request.way) {}

  // False when a file could not be written: the report says why, and the
  // users written before stay written.
  bool Write(const PlannedEdit& planned, EditReport& report) {
    // The last-read slot tells whether the record still belongs to the user who was checked. A
    // mismatch returns true, so the loop in WritePlan goes on. physical counts from 0 and the note
    // from 1: record 41 is reported as #42.
    const std::optional<UserRecord> disk = store_.Read(planned.physical);
    if (!disk || disk->lastReadIndex() != planned.slot) {
      report.skipped.push_back("#" + std::to_string(planned.physical + 1) +
                               ": the file holds another user there now; left alone");
      return true;
    }
    // Set before the filter and the edit, since both are handed this context.
    context_.record = planned.physical + 1;
    if (request_.users.matches && !request_.users.matches(disk->view(), context_)) {
      report.skipped.push_back(UserLabel(planned.physical, disk->view()) +
                               ": no longer matches; left alone");
      return true;
    }
    UserChange change{*disk, std::nullopt};
    // A refusal this late skips one user only, since users before it may already be written; in
    // the check it would have stopped the run.
    if (const std::optional<EditError> error = request_.edit(change, context_)) {
      report.skipped.push_back(UserLabel(planned.physical, disk->view()) + ": " + error->message +
                               "; left alone");
      return true;
    }
    // A change that leaves the bytes equal is neither stored nor counted, but one with a
    // description goes on regardless, because the text still has to be appended.
    if (!change.description && change.record == *disk) return true;
    std::vector<FieldChangeLine> lines;
    // Built before Store, which may replace change.record, and handed out only after it succeeds,
    // so no failed user is reported as changed.
    if (request_.changed) lines = lines_.Lines(disk->view(), change, context_);
    if (!Store(planned.physical, *disk, change, report)) return false;
    if (request_.changed) request_.changed(lines);
    ++report.changed;
    return true;
  }

  std::optional<std::string> Flush() { return store_.Flush(); }

 private:
  // The index entry, then the description, then the record, so that none
  // of them names what the others do not hold: a step that fails leaves
  // the record unwritten and puts the entry back.
  bool Store(std::int32_t physical, const UserRecord& disk, UserChange& change,
             EditReport& report) {
    const std::string& base = tev_.paths.UserFileBase;
    const bool renamed = NamesDiffer(disk.view(), change.record.view());
    if (renamed && !UpdateIndexEntry(tev_.files, base, physical, change.record)) {
      return Failed(report, CompanionName(base, ".IDX"), FileErrorText());
    }
    std::optional<std::string> failure;
    std::string failed_file = tev_.paths.UserFilePath;
    if (change.description) {
      // The append works on a copy, so change.record takes the result only when the append
      // succeeded.
      RecordBuffer described;
      described.record = change.record;
      if (AppendDescription(tev_.files, base, JoinDescription(*change.description), described)) {
        change.record = described.record;
      } else {
        failure = FileErrorText();
        failed_file = DescriptionFileName(tev_.files, base);
      }
    }
    if (!failure) failure = store_.Store(physical, disk, change.record);
    if (!failure) return true;
    if (renamed) UpdateIndexEntry(tev_.files, base, physical, disk);
    return Failed(report, failed_file, *failure);
  }

  static bool Failed(EditReport& report, const std::string& file, const std::string& reason) {
    report.outcome = EditOutcome::kFailed;
    report.message = "Cannot write " + file + ": " + reason;
    return false;
  }

  Tev& tev_;
  const EditRequest& request_;
  FieldContext context_;  // its record number set for each user
  EditStore store_;
  ChangeLineFinder lines_;
};

EditReport WritePlan(Tev& tev, const EditRequest& request, const FieldContext& context,
                     const EditGeometry& geometry, const EditPlan& plan) {
  // Another TEV's purge or sorted save would replace the file under the
  // write.
  std::variant<WholeFileJob, JobRefusal> job = WholeFileJob::Begin(tev, JobKind::kUserEdit);
  if (const auto* refused = std::get_if<JobRefusal>(&job)) {
    return Stopped(refused->held_elsewhere ? EditOutcome::kRefused : EditOutcome::kFailed,
                   refused->text);
  }
  // Closed before the lock is released, because job is declared first and so destroyed last.
  std::optional<File> file = tev.files.Open(tev.paths.UserFilePath, OpenMode::kReadWrite);
  if (!file) {
    return Stopped(EditOutcome::kFailed, FileFailure("Cannot open", tev.paths.UserFilePath));
  }
  EditReport report;
  report.chosen = plan.chosen;
  Writer writer(tev, request, context, *file, geometry);
  for (const PlannedEdit& planned : plan.users) {
    // The report already holds the count and the skips of the users handled before the failure.
    if (!writer.Write(planned, report)) return report;
  }
  if (report.changed == 0) return report;
  if (const std::optional<std::string> failed = writer.Flush()) {
    report.outcome = EditOutcome::kFailed;
    report.message = "Cannot flush " + tev.paths.UserFilePath + ": " + *failed;
  }
  return report;
}

}  // namespace

UserEdit AssignFields(std::vector<FieldAssignment> assignments) {
  // The closure owns the assignments, so the edit can be run for every user and in both passes.
  // They are applied in order to the same change, and those set before a bad value stay in it, so
  // the caller must drop the change on an error.
  return [assignments = std::move(assignments)](
             UserChange& change, const FieldContext& context) -> std::optional<EditError> {
    for (const FieldAssignment& a : assignments) {
      if (std::optional<FieldError> bad = SetField(*a.field, a.value, change, context)) {
        return EditError{EditOutcome::kBadValue, std::move(bad->message)};
      }
    }
    return std::nullopt;
  };
}

EditReport EditUsers(Tev& tev, const EditRequest& request, const FieldContext& context) {
  const EditGeometry geometry{*tev.rec.Layout, tev.rec.Stride};
  EditPlan plan = CheckEdits(tev, request, context, geometry);
  if (plan.stop) return Stopped(plan.stop->outcome, std::move(plan.stop->message));
  if (plan.chosen == 0) return Stopped(EditOutcome::kNothingMatched, "no user matched");
  // An empty plan here means users were chosen but none would change: that is reported as done
  // with 0 changed, without taking the lock.
  if (request.dryRun || plan.users.empty()) {
    EditReport report;
    report.chosen = plan.chosen;
    report.changed = static_cast<std::int64_t>(plan.users.size());
    if (request.changed) request.changed(plan.lines);
    return report;
  }
  if (request.beforeWriting) request.beforeWriting();
  return WritePlan(tev, request, context, geometry, plan);
}

}  // namespace tev
