#pragma once
// Copies the records of a file into a new file in another order: the records
// are picked out of the mapped old file into a block of about a megabyte,
// which is written as a whole.
#include <cstdint>
#include <span>

#include "platform/files.h"
#include "platform/replacement_file.h"

namespace tev {

// Appends to the new file the records of `from` (stride bytes each, copied
// whole) in the order given: place k gets physical record order[k], a record
// of the file's first order.size(). A file shorter than that, or a record
// beyond it, ends through the failure exit. False when a write failed.
bool CopyInOrder(const File& from, std::uint32_t stride, std::span<const std::int32_t> order,
                 ReplacementFile& to);

}  // namespace tev
