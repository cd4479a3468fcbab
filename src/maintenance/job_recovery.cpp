#include "maintenance/job_recovery.h"

#include <unistd.h>

#include <cstring>

#include "maintenance/purge_log.h"
#include "maintenance/whole_file_job.h"
#include "platform/failure.h"
#include "platform/file_identity.h"
#include "platform/text.h"
#include "userfile/job_files.h"

namespace tev {
namespace {

constexpr std::size_t kLineWidth = 74;

// The text cut at blanks into lines that fit the notice box.
std::vector<std::string> Wrapped(const std::string& text) {
  return WrapText(text, kLineWidth);
}

[[noreturn]] void Stop(const std::string& record_path, const std::string& found,
                       const std::string& job) {
  EndProgram(1,
             {"  The job record " + record_path + " does not match the files:", "  " + found + ".",
              "  Put the files back as they were, or delete " + record_path +
                  " to go on without finishing the " + job + "."},
             kBell);
}

void Log(const Tev& tev, const JobRecord& record, const std::string& note) {
  if (record.note_log.empty()) return;
  tev.files.AppendLine(record.note_log,
                       LogLine('+', "Recovery: " + note, tev.console.clock().Now()));
}

}  // namespace

std::vector<std::string> RecoverInterruptedJob(const Tev& tev) {
  const JobPlace place = JobPlaceOf(tev);
  if (place.record.empty()) return {};
  const std::string unfinished_record = place.record + "$";
  if (!IdentityOf(place.record) && !IdentityOf(unfinished_record) && !IdentityOf(place.lock)) {
    return {};
  }
  std::variant<FileLock, FileLock::Refusal> lock = FileLock::Take(place.lock);
  const std::optional<StoredJobRecord> stored = ReadJobRecord(place.record);
  if (const auto* refused = std::get_if<FileLock::Refusal>(&lock)) {
    if (!stored) return {};
    if (!refused->held_elsewhere) {
      EndProgram(1, {"  Cannot lock " + place.lock + ": " + std::strerror(refused->error)}, kBell);
    }
    const std::string who = stored->record
                                ? "A " + std::string(JobName(stored->record->kind)) +
                                      " of TEV process " + std::to_string(stored->record->process)
                                : "A job of another TEV";
    return Wrapped(who + " is running: TEV leaves its files to it.");
  }
  // A record that a killed run was writing never took the place of the one
  // before it, which says what the job had done.
  ::unlink(unfinished_record.c_str());
  if (!stored) return {};
  if (!stored->record) {
    EndProgram(
        1, {"  " + stored->failure + ".", "  Put the BBS's files right and delete it to go on."},
        kBell);
  }
  const JobRecord& record = *stored->record;
  const std::string job(JobName(record.kind));
  const std::string process = "TEV process " + std::to_string(record.process);
  const Settlement settled = SettleJob(tev, place.record, record);
  std::string note;
  switch (settled.result) {
    case SettleResult::kMismatch:
      Stop(place.record, settled.text, job);
    case SettleResult::kLeft:
      EndProgram(1,
                 {"  Cannot settle the " + job + " that " + process + " left unfinished:",
                  "  " + settled.text + ".", "  Put it right and start TEV again."},
                 kBell);
    case SettleResult::kFinished:
      note = "Finished the " + job + " that " + process + " left unfinished.";
      break;
    case SettleResult::kUndone:
      note = "Undid the " + job + " that " + process +
             " left unfinished: its files are as they were before it.";
      break;
  }
  Log(tev, record, note);
  return Wrapped(note);
}

}  // namespace tev
