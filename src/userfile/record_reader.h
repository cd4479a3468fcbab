#pragma once
// Reads user records by physical number from a file that stays open for a
// whole walk over it. Records are fetched a block of neighbours at a time,
// so that a walk in file order costs a few large reads instead of an open,
// read and close per record.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/mapped_file.h"
#include "userfile/record_layout.h"
#include "userfile/record_view.h"

namespace tev {

// How a reader reaches the records. Mapped: the records the file holds when
// the reader opens it are read in place from a mapping of it, without a
// copy; those appended later, or all of them where the file cannot be
// mapped, a block at a time. Nodes only write records and append; a file
// that another program cuts shorter while it is mapped ends the program
// (SIGBUS).
enum class RecordAccess { kBlocks, kMapped };

class RecordReader {
 public:
  // A block holds records_per_block records of stride bytes; 1 suits a walk
  // in an order unrelated to the file's. A file that cannot be opened ends
  // through the failure exit.
  // Records are images of the layout, stride bytes apart.
  RecordReader(const Files& files, const std::string& path, const RecordLayout& layout,
               std::uint32_t stride, std::size_t records_per_block,
               RecordAccess access = RecordAccess::kBlocks);

  // The record's image, valid until the next read; a record beyond the end
  // of the file ends through the failure exit.
  RecordView Read(std::int32_t physical);

  // Records per block for reads of about 64 KiB.
  static std::size_t BlockFor(std::uint32_t stride);

 private:
  std::optional<MappedFile> MapWholeRecords() const;
  void Fetch(std::int32_t first);

  File file_;
  const RecordLayout& layout_;
  std::uint32_t stride_;
  std::size_t records_per_block_;
  std::vector<std::uint8_t> block_;
  std::optional<MappedFile> mapped_;
  std::int32_t mapped_records_ = 0;
  std::int32_t first_ = 0;  // physical number of the block's first record
  std::int32_t held_ = 0;   // whole records in the block
};

}  // namespace tev
