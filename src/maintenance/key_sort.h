#pragma once
// Orders the users by their sort keys: a quicksort by the primary keys, then
// one by the secondary keys within every run of equal primary keys. The
// order among equal keys is the quicksort's own, and the saved file shows it.
#include <cstdint>
#include <string>
#include <vector>

namespace tev {

enum class SortDirection { kAscending, kDescending };

// The keys of every record by physical number, upper-cased for comparison,
// and the order being sorted: entry k names the physical record shown at k.
// The quicksort exchanges entries of the order only; each entry takes its
// keys along, as if the keys moved with it.
struct SortEntries {
  std::vector<std::string> primary, secondary;
  std::vector<std::int32_t> order;
};

// What the second pass does: nothing, or sort each run of equal primary
// keys by the secondary keys in the direction.
struct SecondaryPass {
  bool runs = false;
  SortDirection direction = SortDirection::kAscending;
};

// Sorts entries 1 to the last of the order; entry 0 stays where it is.
void SortByKeys(SortEntries& entries, SortDirection primary, SecondaryPass secondary);

}  // namespace tev
