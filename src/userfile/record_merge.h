#pragma once
// What a write-back writes when a BBS node (or another program) changed the
// record on disk since it was loaded: the record as the disk holds it now,
// with the operator's changes laid over it.
#include <vector>

#include "userfile/user_record.h"

namespace tev {

struct RecordMerge {
  UserRecord merged;
  // Fields that both sides changed, to different values; the operator's
  // value is the one merged. In table order.
  std::vector<UserField> conflicts;
};

// The disk's record with every field the operator changed (its bytes differ
// between loaded and edited) taken whole from edited. flags1, flags2 and
// keys hold settings bit by bit and merge bit by bit, so they never
// conflict; bit 6 of flags1, which says how the password is stored, comes
// from the side whose password is merged. Bytes no field names take the
// operator's value where the operator changed them, else the disk's.
RecordMerge MergeRecord(const UserRecord& loaded, const UserRecord& edited, const UserRecord& disk);

}  // namespace tev
