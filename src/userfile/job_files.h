#pragma once
// The file work of a job record: what the files say of the job, and the
// steps that finish it or undo it. Every step can run again after a kill
// and ends where it would have ended the first time.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "userfile/job_record.h"

namespace tev {

// What the files say of a recorded job.
struct JobSurvey {
  // Every new file whole, flushed and as recorded, every growth appended
  // whole: the job can be finished.
  bool complete = true;
  // A file was put in place or deleted: the job can no longer be undone.
  bool begun = false;
  // What does not match the record: a file that is neither the one the job
  // read nor its new one, a grown file that is another file or shorter than
  // before the job.
  std::vector<std::string> mismatches;
};

JobSurvey SurveyJob(const JobRecord& record);

// Whether the bytes from start to end of the file have the MD5 digest (hex).
bool HoldsBytes(const std::string& path, std::uint64_t start, std::uint64_t end,
                const std::string& digest);

// The growth of the file (a host path) by the bytes, planned from the file
// as it is now: the bytes go behind its last whole record of the size,
// over the part of a record it may end in. Nothing when the file is there
// but cannot be read.
std::optional<JobGrowth> PlanGrowth(const std::string& path, std::uint64_t record_size,
                                    std::span<const std::uint8_t> bytes);
// Appends the bytes as planned and flushes them (and the folder of a file
// the growth creates). Nothing on success, else what failed; the bytes
// written by then stay for the undo to take out. A file that is no longer
// as planned (it grew or is another file) is not written at all.
struct GrowFailure {
  std::string text;
  bool file_changed = false;  // nothing was written: a new plan may go through
};
std::optional<GrowFailure> Grow(const JobGrowth& growth, std::span<const std::uint8_t> bytes);

// Undoes the record's steps: every growth cut back to the file's old length
// (the bytes it wrote over put back; a file the job created removed), every
// temporary file removed. Nothing on success, else what failed.
std::optional<std::string> UndoJobFiles(const JobRecord& record);

// Carries out the record's steps that are not yet done, in order: every
// temporary file put in place (the old file kept as its backup), every
// retired file renamed to its backup, every removal made. For a job whose
// survey is complete. Nothing on success, else what failed.
std::optional<std::string> FinishJobFiles(const JobRecord& record);

// The record file itself (a host path): written whole under a temporary
// name beside it, flushed and renamed over it, the folder flushed. Nothing
// on success, else what failed.
std::optional<std::string> WriteJobRecord(const std::string& path, const JobRecord& record);

// The record file read: nothing when there is none; the text that is not a
// record is reported as such.
struct StoredJobRecord {
  std::optional<JobRecord> record;  // nothing: the file holds no readable record
  std::string failure;              // why it could not be read
};
std::optional<StoredJobRecord> ReadJobRecord(const std::string& path);

// Removes the record file and flushes its folder. Nothing on success, else
// what failed.
std::optional<std::string> RemoveJobRecord(const std::string& path);

}  // namespace tev
