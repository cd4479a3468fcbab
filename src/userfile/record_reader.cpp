/*
 * Hands out views of fixed-stride records from one open file, taken straight from a mapping where
 * it covers the record, else from a block buffer that Fetch refills on a miss. The constructor
 * relies on the members' declaration order: file_, layout_ and stride_ must precede mapped_, and
 * records_per_block_ must precede block_.
 */
#include "userfile/record_reader.h"

#include <algorithm>

#include "platform/failure.h"

namespace tev {

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;

File OpenForReading(const Files& files, const std::string& path) {
  auto file = files.Open(path, OpenMode::kRead);
  if (!file) Fail(Failure::kUserFileOpen, FileFailure("Cannot open", path));
  return std::move(*file);
}

}  // namespace

RecordReader::RecordReader(const Files& files, const std::string& path, const RecordLayout& layout,
                           std::uint32_t stride, std::size_t records_per_block, RecordAccess access)
    : file_(OpenForReading(files, path)),
      layout_(layout),
      stride_(stride),
      records_per_block_(std::max<std::size_t>(records_per_block, 1)),
      block_(records_per_block_ * stride_),
      mapped_(access == RecordAccess::kMapped ? MapWholeRecords() : std::nullopt),
      mapped_records_(mapped_ ? static_cast<std::int32_t>(
                                    (mapped_->bytes().size() - layout_.recordSize) / stride_ + 1)
                              : 0) {}

// The records the file holds whole, from the first to the last.
std::optional<MappedFile> RecordReader::MapWholeRecords() const {
  const std::uint64_t length = file_.Length();
  // Without this test the unsigned subtraction below would wrap for a file shorter than one image.
  if (length < layout_.recordSize) return std::nullopt;
  const std::uint64_t records = (length - layout_.recordSize) / stride_ + 1;
  return MappedFile::Map(file_,
                         static_cast<std::size_t>((records - 1) * stride_ + layout_.recordSize));
}

std::size_t RecordReader::BlockFor(std::uint32_t stride) {
  // A stride above 64 KiB divides to 0, so the floor of 1 still reads one record.
  return std::max<std::size_t>(kBlockBytes / stride, 1);
}

RecordView RecordReader::Read(std::int32_t physical) {
  if (physical >= 0 && physical < mapped_records_) {
    const std::size_t at = static_cast<std::size_t>(physical) * stride_;
    return RecordView(layout_, mapped_->bytes().subspan(at, layout_.recordSize));
  }
  if (physical < first_ || physical >= first_ + held_) Fetch(physical);
  if (physical < first_ || physical >= first_ + held_) {
    Fail(Failure::kUserFileRead, file_.Path() + " is shorter than it was: record " +
                                     std::to_string(physical + 1) + " is gone");
  }
  const auto at = static_cast<std::size_t>(physical - first_) * stride_;
  return RecordView(layout_, std::span(block_).subspan(at, layout_.recordSize));
}

void RecordReader::Fetch(std::int32_t first) {
  first_ = first;
  // Emptied before the read, so a negative number or a short read leaves no stale records for Read
  // to use.
  held_ = 0;
  if (first < 0) return;
  const std::size_t got = ReadOrFail(file_, static_cast<std::uint64_t>(first) * stride_, block_,
                                     Failure::kUserFileRead);
  // The last record of a file may lack the bytes its stride has beyond the
  // record image.
  if (got >= layout_.recordSize) {
    // With 180-byte images 200 bytes apart, 580 bytes read give (580 - 180) / 200 + 1 = 3 records,
    // the last without its 20 trailing bytes.
    held_ = static_cast<std::int32_t>((got - layout_.recordSize) / stride_ + 1);
  }
}

}  // namespace tev
