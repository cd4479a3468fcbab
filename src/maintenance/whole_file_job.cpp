/*
 * Runs whole-file jobs under a lock file and a record on disk, so that a run cut short can be
 * completed or rolled back later. Begin takes the lock, settles a record left behind and returns a
 * job; the caller fills in its record, calls Save and then Settle. Both Begin and Settle go
 * through SettleJob, which surveys the files and chooses between Finish and Undo. saved_ ties this
 * together: it says whether the job still has a record on disk to settle, and the destructor acts
 * on it.
 */
#include "maintenance/whole_file_job.h"

#include <unistd.h>

#include <cstring>

#include "userfile/job_files.h"

namespace tev {
namespace {

// Who holds the lock and for what, short enough for a message box.
std::string Holder(const std::optional<StoredJobRecord>& stored) {
  // The lock can be held with no record to read: WritePlan in user_edits.cpp, for one, never calls
  // Save.
  if (!stored || !stored->record) return "Another TEV is running a job";
  return "TEV process " + std::to_string(stored->record->process) + " is running a " +
         std::string(JobName(stored->record->kind));
}

// The record goes last: if putting the files back fails, it is still there for another attempt.
Settlement Undo(const std::string& record_path, const JobRecord& record, std::string why) {
  if (std::optional<std::string> failed = UndoJobFiles(record)) {
    return {SettleResult::kLeft, *failed};
  }
  if (record.purge && record.purge->log) UndoPurgeLog(*record.purge->log);
  if (std::optional<std::string> failed = RemoveJobRecord(record_path)) {
    return {SettleResult::kLeft, *failed};
  }
  return {SettleResult::kUndone, std::move(why)};
}

Settlement Finish(const Tev& tev, const std::string& record_path, const JobRecord& record,
                  const PurgeFinishProgress& progress) {
  if (std::optional<std::string> failed = FinishJobFiles(record)) {
    // A step that fails before any file is in place leaves nothing done
    // that cannot be undone.
    const JobSurvey now = SurveyJob(record);
    if (!now.begun && now.mismatches.empty()) return Undo(record_path, record, *failed);
    return {SettleResult::kLeft, *failed};
  }
  if (progress.files_in_place) progress.files_in_place();
  Settlement settled;
  // The purge is finished while the record still exists, so a run killed here is settled again. A
  // log error is only passed on in log_error and does not keep the record from being removed.
  settled.log_error = FinishPurge(tev.files, record, tev.console.clock().Now(), progress);
  if (std::optional<std::string> failed = RemoveJobRecord(record_path)) {
    return {SettleResult::kLeft, *failed};
  }
  return settled;
}

}  // namespace

JobPlace JobPlaceOf(const Tev& tev) {
  // The names are joined with no separator, so SystemPath has to end with its own.
  const std::string& folder = tev.bbs.SystemPath;
  return {tev.files.HostPath(folder + "TEV.JOB"), tev.files.HostPath(folder + "TEV.LCK")};
}

Settlement SettleJob(const Tev& tev, const std::string& record_path, const JobRecord& record,
                     const PurgeFinishProgress& progress) {
  const JobSurvey survey = SurveyJob(record);
  // A mismatch is tested first, so files that differ from the record are neither finished nor
  // undone.
  if (!survey.mismatches.empty()) return {SettleResult::kMismatch, survey.mismatches.front()};
  // A record saved before its phase became kReady is not finished: when MoveTaggedUsers returns
  // early after its first Save, the job is undone, provided no step has begun.
  if (record.phase == JobPhase::kReady && survey.complete) {
    return Finish(tev, record_path, record, progress);
  }
  if (!survey.begun) return Undo(record_path, record, "");
  return {SettleResult::kMismatch, "some files of the " + std::string(JobName(record.kind)) +
                                       " are in place, and others it needs are not whole"};
}

std::variant<WholeFileJob, JobRefusal> WholeFileJob::Begin(const Tev& tev, JobKind kind) {
  const JobPlace place = JobPlaceOf(tev);
  if (place.record.empty() || place.lock.empty()) {
    return JobRefusal{"The BBS's system folder " + tev.bbs.SystemPath + " cannot be found"};
  }
  // The lock comes before the record is read, or a running TEV's record could be settled under it.
  std::variant<FileLock, FileLock::Refusal> lock = FileLock::Take(place.lock);
  if (const auto* refused = std::get_if<FileLock::Refusal>(&lock)) {
    if (refused->held_elsewhere) {
      // The true marks a busy lock, which callers such as AddUser report as refused and not as
      // failed.
      return JobRefusal{Holder(ReadJobRecord(place.record)) + ": try again later", true};
    }
    return JobRefusal{"Cannot lock " + place.lock + ": " + std::strerror(refused->error)};
  }
  // A run that was killed since this one started left its record behind.
  if (const std::optional<StoredJobRecord> stored = ReadJobRecord(place.record)) {
    // An unreadable record refuses the new job, whose Save would otherwise overwrite it.
    if (!stored->record) return JobRefusal{stored->failure};
    const Settlement settled = SettleJob(tev, place.record, *stored->record);
    if (settled.result == SettleResult::kMismatch || settled.result == SettleResult::kLeft) {
      return JobRefusal{"The job record " + place.record + " is not settled: " + settled.text};
    }
  }
  WholeFileJob job(tev, place, std::move(std::get<FileLock>(lock)));
  job.record.kind = kind;
  job.record.process = ::getpid();
  const std::string log = tev.config.LogFileName();
  if (!log.empty()) job.record.note_log = tev.files.HostPath(log);
  return job;
}

WholeFileJob::WholeFileJob(const Tev& tev, JobPlace place, FileLock lock)
    : tev_(&tev), place_(std::move(place)), lock_(std::move(lock)) {}

WholeFileJob::WholeFileJob(WholeFileJob&& other) noexcept
    : record(std::move(other.record)),
      tev_(other.tev_),
      place_(std::move(other.place_)),
      lock_(std::move(other.lock_)),
      saved_(other.saved_) {
  // Only one of the two objects may settle the record, so the source gives up its claim.
  other.saved_ = false;
}

WholeFileJob::~WholeFileJob() {
  // Covers a caller that returns between Save and Settle. lock_ is released only after this body,
  // so the settling still runs under the lock.
  if (saved_) Settle();
}

std::optional<std::string> WholeFileJob::Save() {
  std::optional<std::string> failed = WriteJobRecord(place_.record, record);
  // A record that was written before stays the one on the disk.
  if (!failed) saved_ = true;
  return failed;
}

Settlement WholeFileJob::Settle(const PurgeFinishProgress& progress) {
  if (!saved_) return {SettleResult::kUndone, ""};
  // Cleared first so that the destructor does not settle again, even when the result is kLeft and
  // the record stays for the next start.
  saved_ = false;
  return SettleJob(*tev_, place_.record, record, progress);
}

// Removes the record without finishing or undoing anything: the files stay as they are.
void WholeFileJob::Drop() {
  if (saved_) RemoveJobRecord(place_.record);
  saved_ = false;
}

std::string LeftForNextStart(JobKind kind) {
  return "TEV finishes the " + std::string(JobName(kind)) + " when it next starts";
}

}  // namespace tev
