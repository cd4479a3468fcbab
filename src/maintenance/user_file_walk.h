#pragma once
// The walk of the purge and of its preview over the user file: both must
// see the very same records, so that the preview names exactly the users
// the purge takes.
#include <cstdint>
#include <functional>
#include <span>

#include "state/tev.h"

namespace tev {

// Visits every whole record of the user file in file order (its length
// over the stride: a record cut short at the end is none), read in blocks:
// the 1-based record number and the record's stride bytes, which the visit
// may change in the block. A visit that returns false stops the walk, and
// the walk returns false. A file that cannot be opened or read, or that is
// cut shorter on the way, ends through the failure exit.
bool WalkUserFile(const Tev& tev,
                  const std::function<bool(std::int32_t, std::span<std::uint8_t>)>& visit);

}  // namespace tev
