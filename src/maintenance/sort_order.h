#pragma once
// The sorted view of the user file: the keys of every user built in one pass
// over the file, sorted, and kept as RecordOrder. Nothing on disk moves.
#include <cstddef>

#include "state/tev.h"

namespace tev {

// The most primary-key text one sort may hold: the keys and RecordOrder are
// all that stays in memory, and this keeps them well within reach of any
// user file the BBS can hold.
inline constexpr std::size_t kSortKeyTextLimit = std::size_t{64} << 20;

enum class SortOutcome { kSorted, kTooMuchKeyText };

// Builds RecordOrder for PrimarySortKey (above 0) and SecondarySortKey in the
// configured directions from the user file's records 0 to LastRecord; the
// file's first record stays first. With more primary-key text than the
// limit, no sorted order is active afterwards (PrimarySortKey 0).
SortOutcome SortUserFile(Tev& tev, std::size_t key_text_limit = kSortKeyTextLimit);

// Ends the sorted view: record numbers are physical numbers again.
void DropSortedOrder(RecordBuffer& rec);

}  // namespace tev
