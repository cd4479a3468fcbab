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

// "#12 John Smith: Calls less than 5.": the record number, the name and the
// reason, in CP437.
std::string CandidateLine(const PurgeCandidate& candidate);
// "3 users would be purged" ("1 user ..."), or why the purge would take
// nobody although the rules condemn every user ("Nothing would be purged:
// USER.BBS would be left empty").
std::string PreviewSummary(const PurgePreview& preview, const std::string& user_file);

}  // namespace tev
