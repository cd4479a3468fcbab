#pragma once
// Copies the records of a file into a new file in another order without
// reading record by record: each part of the new file is gathered in memory
// from one sequential pass over the part of the old file that holds it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/files.h"
#include "platform/replacement_file.h"

namespace tev {

// The new file is gathered in parts of 32 MiB: 65,000 users of 460 bytes
// take one pass, and the memory stays the same for a file of any size.
inline constexpr std::size_t kOrderedCopyPartBytes = std::size_t{32} << 20;

// Appends to the new file the records of `from` (stride bytes each, copied
// whole) in the order given: place k gets physical record order[k]. The
// order holds each of 0 .. order.size() - 1 once; a record beyond the end of
// the file ends through the failure exit. False when a write failed.
bool CopyInOrder(const File& from, std::uint32_t stride, std::span<const std::int32_t> order,
                 ReplacementFile& to, std::size_t part_bytes = kOrderedCopyPartBytes);

}  // namespace tev
