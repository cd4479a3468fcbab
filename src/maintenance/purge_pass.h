#pragma once
// The file work of a purge: one pass over the user file that writes the
// kept records to a new user file, compacts their descriptions into a new
// description file and appends the purged ones to the purged-users file;
// then the new files take the old ones' places.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "maintenance/purge_finish.h"
#include "maintenance/purge_rules.h"
#include "platform/failure.h"
#include "state/tev.h"

namespace tev {

// What the pass reports as it goes: each record read (1-based) and each
// user purged; then the steps after the files are in place.
struct PurgeProgress {
  std::function<void(std::int32_t)> record_read;
  std::function<void(const PurgedUser&)> purged;
  PurgeFinishProgress finish;
};

struct PurgeOutcome {
  std::int32_t purged = 0;
  std::int32_t kept = 0;
  // The last-read pointers above 0 of the purged users, in file order.
  std::vector<std::uint16_t> pointers;
};

// Why the purge did not end as a whole run: the operator's message and the
// batch run's failure number. Refused: another TEV runs a job, nothing was
// done. Left: a file was already put in place when a step failed, and the
// job record waits for the next start to finish the purge; otherwise the
// files are as they were.
struct PurgeFailure {
  std::string text;
  Failure failure;
  bool refused = false;
  bool left = false;
};

// Runs the purge as a job with a record (see whole_file_job.h), from the
// log's begin line to its end line. The pass logs a "!" line per purged user
// (all at once, after the pass, so that a log that cannot be written stops
// the run before any file is replaced). When records were purged: the new
// user file and the new description file are written whole and flushed,
// the job record says so, the purged records are appended to the
// purged-users file and flushed, the name index deleted, and only then are
// the new files renamed over the old ones, which stay as the backups ".BAK"
// and ".EXB"; then the slots and tag files are cleared and the end logged.
// A run killed at any moment is finished or undone by the next start. When
// nothing was purged every file stays as it was. Records travel whole
// (stride bytes) into the new user file and as images of the layout into
// the purged-users file.
std::variant<PurgeOutcome, PurgeFailure> PurgeUserFile(Tev& tev, const PurgeProgress& progress);

}  // namespace tev
