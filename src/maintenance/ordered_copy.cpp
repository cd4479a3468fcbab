/*
 * Gathers records from the mapped file in the given order, block by block, and appends each block
 * to the replacement file. The order's length sets both how much is mapped and which record
 * numbers are valid.
 */
#include "maintenance/ordered_copy.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/failure.h"
#include "platform/mapped_file.h"

namespace tev {

bool CopyInOrder(const File& from, std::uint32_t stride, std::span<const std::int32_t> order,
                 ReplacementFile& to) {
  const std::size_t count = order.size();
  const std::optional<MappedFile> mapped = MappedFile::Map(from, count * stride);
  if (!mapped) Fail(Failure::kUserFileRead, FileFailure("Cannot read", from.Path()));
  const std::span<const std::uint8_t> old = mapped->bytes();
  // Just over the replacement file's block, so that it writes every block
  // straight to the file rather than gathering it first.
  const std::size_t block_records = ReplacementFile::kWriteBlock / stride + 1;
  std::vector<std::uint8_t> block(block_records * stride);
  for (std::size_t first = 0; first < count; first += block_records) {
    // The last block may be shorter.
    const std::size_t records = std::min(block_records, count - first);
    for (std::size_t i = 0; i < records; ++i) {
      const std::int32_t physical = order[first + i];
      // Checked before the copy, which would otherwise read outside the mapped bytes. Only the
      // range is checked: a record named twice is copied twice.
      if (physical < 0 || static_cast<std::size_t>(physical) >= count) {
        Fail(Failure::kUserFileRead, from.Path() + " is shorter than the order to copy it in");
      }
      std::memcpy(&block[i * stride], &old[static_cast<std::size_t>(physical) * stride], stride);
    }
    // Only the filled part is written; the rest still holds records of the block before.
    if (!to.Write(std::span(block).first(records * stride))) return false;
  }
  return true;
}

}  // namespace tev
