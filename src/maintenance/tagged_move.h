#pragma once
// Moving the tagged users of the purged-users file back to the end of the
// user file, each with a last-read slot of its own, as a job with a record
// (whole_file_job.h). At every instant each user is in one of the files or
// in both, never in neither: the new purged-users file is written and
// flushed first, the job record names it and the bytes the append will
// add, then the moved users are appended to the user file and flushed, and
// only then does the new purged-users file take the old one's name (or the
// old one goes, when no user is left in it). A run killed at any moment is
// finished or undone by the next start, so no user is moved twice.
#include <cstdint>
#include <optional>
#include <string>

#include "state/tev.h"

namespace tev {

// The new purged-users file written while moving.
std::string MoveFileName(const Paths& paths);

struct MoveResult {
  std::int32_t moved = 0;
  // Why the files were left as they were (or, when left is set, why the
  // move stopped after a file was put in place: the job record waits for
  // the next start to finish it).
  std::optional<std::string> failure;
  bool left = false;
};

// Uses the user file's layout for the images of both files. Leaves the
// record buffer alone.
MoveResult MoveTaggedUsers(Tev& tev);

}  // namespace tev
