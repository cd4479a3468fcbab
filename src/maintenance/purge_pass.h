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

#include "platform/failure.h"
#include "state/tev.h"

namespace tev {

struct PurgedUser {
  std::string name;  // cut at its NUL
  std::string reason;
};

// What the pass reports as it goes: each record read (1-based) and each
// user purged.
struct PurgeProgress {
  std::function<void(std::int32_t)> record_read;
  std::function<void(const PurgedUser&)> purged;
};

struct PurgeOutcome {
  std::int32_t purged = 0;
  std::int32_t kept = 0;
  // The last-read pointers above 0 of the purged users, in file order.
  std::vector<std::uint16_t> pointers;
};

// Why the files were left as they were: the operator's message and the
// batch run's failure number.
struct PurgeFailure {
  std::string text;
  Failure failure;
};

// Runs the pass and logs a "!" line per purged user (all at once, after the
// pass, so that a log that cannot be written stops the run before any file
// is replaced). When records were
// purged: the new user file and the new description file are written whole
// and flushed, the purged records appended to the purged-users file and
// flushed, the name index deleted, and only then are the new files renamed
// over the old ones, which stay as the backups ".BAK" and ".EXB". A crash
// can leave a purged user in both files, never in neither. When nothing was
// purged every file stays as it was. Records travel whole (stride bytes) into
// the new user file and as images of the layout into the purged-users file.
std::variant<PurgeOutcome, PurgeFailure> PurgeUserFile(Tev& tev, const PurgeProgress& progress);

}  // namespace tev
