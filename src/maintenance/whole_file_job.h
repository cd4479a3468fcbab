#pragma once
// A whole-file job's hold on its files: a lock that tells another TEV that
// the job is running, and a job record that lets the next start finish or
// undo the job when this run is killed or fails on its way. Every job ends
// through Settle, which the recovery at start-up runs too, so that a job
// killed at any moment and settled later ends where one whole run ends.
#include <optional>
#include <string>
#include <variant>

#include "maintenance/purge_finish.h"
#include "platform/file_lock.h"
#include "state/tev.h"
#include "userfile/job_record.h"

namespace tev {

// Where the job record and its lock file lie: the BBS's system folder.
struct JobPlace {
  std::string record;  // TEV.JOB
  std::string lock;    // TEV.LCK
};
JobPlace JobPlaceOf(const Tev& tev);

enum class SettleResult {
  kFinished,  // every step carried out, the record removed
  kUndone,    // every file as before the job, the record removed
  kLeft,      // a step failed after a file was put in place: the next start finishes it
  kMismatch,  // the files are not what the record says: nothing touched
};

struct Settlement {
  SettleResult result = SettleResult::kFinished;
  std::string text;   // what failed or does not match
  int log_error = 0;  // why the purge's end line could not be written; 0: it was
};

// Settles a record: finished where every new file is whole and recorded
// (kReady), else undone where no file was put in place yet, else left; a
// step that fails on the way takes the same path (a finish that fails
// before a file is in place undoes the job).
Settlement SettleJob(const Tev& tev, const std::string& record_path, const JobRecord& record,
                     const PurgeFinishProgress& progress = {});

// Why a job cannot run: another TEV holds the lock, or the lock or a record
// left behind cannot be dealt with.
struct JobRefusal {
  std::string text;
  bool held_elsewhere = false;
};

class WholeFileJob {
 public:
  // Takes the lock (refused while another TEV holds it) and settles the
  // record of a job that was interrupted since start-up.
  static std::variant<WholeFileJob, JobRefusal> Begin(const Tev& tev, JobKind kind);

  WholeFileJob(WholeFileJob&& other) noexcept;
  WholeFileJob& operator=(WholeFileJob&&) = delete;
  // A record saved and never settled is settled here: a job left on its way
  // by a failure is undone (or left to the next start).
  ~WholeFileJob();

  // The job's steps; kind, process and the log for the recovery's note are
  // filled in.
  JobRecord record;

  // Writes the record as it stands, flushed; the text says why it could not
  // be written (the job must then stop).
  std::optional<std::string> Save();
  // Settles the saved record (see SettleJob).
  Settlement Settle(const PurgeFinishProgress& progress = {});
  // Removes the record of a job that changed no file.
  void Drop();

 private:
  WholeFileJob(const Tev& tev, JobPlace place, FileLock lock);

  const Tev* tev_;
  JobPlace place_;
  FileLock lock_;
  bool saved_ = false;
};

// The text for a job that could not finish and waits for the next start.
std::string LeftForNextStart(JobKind kind);

}  // namespace tev
