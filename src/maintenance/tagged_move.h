#pragma once
// Moving the tagged users of the purged-users file back to the end of the
// user file, each with a last-read slot of its own. At every instant each
// user is in one of the files or in both, never in neither: the new
// purged-users file is written and flushed first, then the moved users are
// appended to the user file and flushed, and only then does the new
// purged-users file take the old one's name (or the old one goes, when no
// user is left in it).
#include <cstdint>
#include <optional>
#include <string>

#include "state/tev.h"

namespace tev {

// The new purged-users file written while moving.
std::string MoveFileName(const Paths& paths);

struct MoveResult {
  std::int32_t moved = 0;
  // Why the files were left as they were, or, after the move, why the name
  // index could not be deleted.
  std::optional<std::string> failure;
};

// Uses the user file's layout for the images of both files. Leaves the
// record buffer alone.
MoveResult MoveTaggedUsers(Tev& tev);

}  // namespace tev
