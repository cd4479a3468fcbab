#pragma once
// The walk of a search over the records in display order.
#include <cstdint>

#include "state/tev.h"

namespace tev {

enum class ScanOutcome { kFound, kNoMatch, kInterrupted };

struct ScanResult {
  ScanOutcome outcome;
  std::int32_t position;  // display position of the record found, or where the walk stopped
};

// Looks for SearchText in the SearchField of the records from display
// position `from` up to LastRecord, counting the records at row 14, column
// 45 as it goes; a key pressed meanwhile stops the walk (keys are tested
// every few dozen records). The record buffer is left as it was: the caller
// loads the record it makes current.
ScanResult ScanRecords(Tev& tev, std::int32_t from);

}  // namespace tev
