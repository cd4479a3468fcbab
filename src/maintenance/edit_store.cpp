/*
 * Reads user records and writes back just the bytes that changed, through a mapping of the file if
 * there is one and otherwise by reads and writes at an offset. The way and the record count are
 * settled once, in the constructor. Read checks its index against that count, but Store does not,
 * so it needs an index that Read has accepted. Flush comes after the last Store.
 */
#include "maintenance/edit_store.h"

#include <algorithm>
#include <vector>

#include "userfile/changed_ranges.h"

namespace tev {
namespace {

std::int32_t WholeRecords(const File& file, std::uint32_t stride) {
  return static_cast<std::int32_t>(file.Length() / stride);
}

// Mapped once the count is taken: a node's append afterwards lies beyond
// the mapping, as it lies beyond the count.
std::optional<MappedFile> MapWhole(const File& file, const RecordLayout& layout,
                                   std::uint32_t stride, EditWay way, std::int32_t count) {
  if (way != EditWay::kMapped || count == 0) return std::nullopt;
  // The last record needs only its own size, not a full stride: 3 records of 1000 bytes, 1024
  // apart, take 2 * 1024 + 1000 = 3048 bytes. The test for 0 above keeps count - 1 from turning
  // into a huge size.
  const std::size_t size = static_cast<std::size_t>(count - 1) * stride + layout.recordSize;
  return MappedFile::Map(file, size, MapAccess::kReadWrite);
}

}  // namespace

EditStore::EditStore(File& file, const RecordLayout& layout, std::uint32_t stride, EditWay way)
    : file_(file),
      layout_(layout),
      stride_(stride),
      count_(WholeRecords(file, stride)),
      mapped_(MapWhole(file, layout, stride, way, count_)) {}

std::optional<UserRecord> EditStore::Read(std::int32_t physical) const {
  if (physical < 0 || physical >= count_) return std::nullopt;
  if (mapped_) {
    return UserRecord(
        RecordView(layout_, mapped_->bytes().subspan(Offset(physical), layout_.recordSize)));
  }
  UserRecord record(layout_);
  const std::optional<std::size_t> got = file_.ReadAt(Offset(physical), record.image());
  // A short read counts as a failure, so half a record is not returned.
  if (!got || *got != layout_.recordSize) return std::nullopt;
  return record;
}

std::optional<std::string> EditStore::Store(std::int32_t physical, const UserRecord& disk,
                                            const UserRecord& written) {
  const std::vector<ByteRange> ranges = ChangedRanges(disk, written);
  const std::uint64_t at = Offset(physical);
  if (mapped_) {
    const std::span<std::uint8_t> bytes = mapped_->writable().subspan(at, layout_.recordSize);
    for (const ByteRange& r : ranges) {
      std::ranges::copy(written.image().subspan(r.offset, r.width),
                        bytes.subspan(r.offset).begin());
    }
    return std::nullopt;
  }
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    if (file_.WriteAt(at + ranges[i].offset,
                      written.image().subspan(ranges[i].offset, ranges[i].width))) {
      continue;
    }
    // The reason is taken first, as the writes that follow could replace the system's error.
    std::string reason = FileErrorText();
    // Range i is included because the failed write may have stored part of it.
    for (std::size_t j = 0; j <= i; ++j) {
      file_.WriteAt(at + ranges[j].offset, disk.image().subspan(ranges[j].offset, ranges[j].width));
    }
    return reason;
  }
  return std::nullopt;
}

std::optional<std::string> EditStore::Flush() {
  if (mapped_ && !mapped_->Flush()) return FileErrorText();
  if (!file_.Flush()) return FileErrorText();
  return std::nullopt;
}

}  // namespace tev
