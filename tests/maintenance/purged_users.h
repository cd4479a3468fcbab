#pragma once
// Purged-users files as a purge leaves them: record images of the user
// file's layout back to back, each deleted (or tagged) and without a
// description.
#include <string>
#include <vector>

#include "bbs_builder/bbs_tree.h"
#include "support/bytes.h"

namespace tev::testing {

// Purged user n of a user file of the stride: "Purged n", an old slot of its
// own, the state given.
inline UserRecord PurgedUser(int n, std::uint8_t record_length20,
                             std::uint16_t state = kStateDeleted) {
  UserRecord r = builder::SampleUser(100 + n);
  r.setUserName("Purged " + std::to_string(n));
  r.setLastReadIndex(static_cast<std::uint16_t>(500 + n));
  r.setRecordLength20(record_length20);
  r.setRecordState(state);
  r.setDescriptionOffset(0);
  return r;
}

inline std::string PurgedImages(const std::vector<UserRecord>& users) {
  std::string bytes;
  for (const UserRecord& r : users) bytes.append(r.image().begin(), r.image().end());
  return bytes;
}

}  // namespace tev::testing
