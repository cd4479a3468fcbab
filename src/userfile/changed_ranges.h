#pragma once
// The bytes of a record that a write-back stores. BBS nodes write the same
// records, and one may write between TEV's read of a record and its write:
// storing only the fields TEV changes leaves a node's write to any other
// field of the record in place.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "userfile/user_record.h"

namespace tev {

struct ByteRange {
  std::size_t offset;  // from the start of the record
  std::size_t width;
  bool operator==(const ByteRange&) const = default;
};

// The first byte from `from` on where the two images (of one size)
// differ; their size when none does. Eight bytes at a time: jobs over every
// user of a file look for the few bytes that changed in each record.
std::size_t FirstDifference(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                            std::size_t from);

// Where the record to write differs from the record as read from disk, in
// record order: every field that differs, whole (a number is never stored in
// part, which could mix both sides' values), and every byte no field names
// that differs. Ranges that touch are joined; the bytes between two ranges
// are not written.
std::vector<ByteRange> ChangedRanges(const UserRecord& disk, const UserRecord& written);

}  // namespace tev
