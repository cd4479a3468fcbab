#pragma once
// What a purge does once its new files are in place: the purged users'
// last-read slots cleared in every message area, their message-tag files
// deleted and the run's end logged. A purge and the recovery of a purge
// that was interrupted both end here, from the job record alone.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "userfile/job_record.h"

namespace tev {

struct PurgeFinishProgress {
  std::function<void()> files_in_place;  // once the new files have taken the old ones' places
  std::function<void()> clearing_slots;  // before the last-read files, when there are pointers
  std::function<void()> slot_file;       // before each last-read file
  std::function<void()> deleting_tags;   // before the message-tag files
};

// The last-read pointers above 0 of the users the purge appended to the
// purged-users file, in file order.
std::vector<std::uint16_t> PurgedPointers(const JobRecord& record);

// The text of the log's end line.
std::string PurgeEndText(std::int32_t purged);

// Clears the slots, deletes the tag files and logs the end line (unless
// the log already holds more than the record says, which is the end line
// of a run killed after it). The system's error number when the end line
// could not be written, else 0.
int FinishPurge(const Files& files, const JobRecord& record, const DateTime& now,
                const PurgeFinishProgress& progress = {});

// Takes the purge's lines out of its log again: the log is cut back to its
// length before the purge (a log the purge created is removed), unless
// something other than purge lines follows them or it is another file now.
void UndoPurgeLog(const JobLog& log);

}  // namespace tev
