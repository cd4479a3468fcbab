#pragma once
// Who the purge would take, without taking anyone: the user file read,
// nothing written, no lock taken. Beside running nodes it reads what the
// file holds at that moment, as the purge would.
#include <cstdint>
#include <string>
#include <vector>

#include "state/tev.h"

namespace tev {

struct PurgeCandidate {
  std::int32_t record = 0;  // 1-based, in file order
  std::string name;         // CP437, cut at its NUL
  std::string reason;       // as the purge's log carries it, after a blank

  bool operator==(const PurgeCandidate&) const = default;
};

struct PurgePreview {
  // In file order, each with the reason the purge would give.
  std::vector<PurgeCandidate> candidates;
  std::int32_t kept = 0;

  // The purge takes nobody when it would take everyone: an empty user file
  // could not be opened again.
  bool LeavesNoUser() const { return !candidates.empty() && kept == 0; }
};

// Walks the user file of the run as the purge does and asks the purge's
// own rules of every record.
PurgePreview PreviewPurge(const Tev& tev);

}  // namespace tev
