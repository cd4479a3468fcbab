#include "userfile/changed_ranges.h"

#include <cstring>

namespace tev {
namespace {

// The field that holds the byte, whole; the byte alone when no field names
// it.
ByteRange RangeHolding(const RecordLayout& layout, std::size_t at) {
  for (const FieldPlace& place : layout.fields) {
    if (at >= place.offset && at < place.offset + place.width) return {place.offset, place.width};
  }
  return {at, 1};
}

}  // namespace

std::size_t FirstDifference(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                            std::size_t from) {
  std::size_t at = from;
  for (; at + 8 <= a.size(); at += 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a.data() + at, 8);
    std::memcpy(&y, b.data() + at, 8);
    if (x != y) break;
  }
  while (at < a.size() && a[at] == b[at]) ++at;
  return at;
}

std::vector<ByteRange> ChangedRanges(const UserRecord& disk, const UserRecord& written) {
  const std::span<const std::uint8_t> there = disk.image(), here = written.image();
  // From one differing byte to the next, a field going whole when any of
  // its bytes differs: jobs over every user of a file do this for each, and
  // most bytes of a changed record are as they were.
  std::vector<ByteRange> ranges;
  for (std::size_t at = FirstDifference(there, here, 0); at < there.size();
       at = FirstDifference(there, here, at)) {
    const ByteRange range = RangeHolding(disk.layout(), at);
    ranges.push_back(range);
    at = range.offset + range.width;
  }
  // Ranges that touch are one.
  std::vector<ByteRange> joined;
  for (const ByteRange& range : ranges) {
    if (!joined.empty() && joined.back().offset + joined.back().width == range.offset) {
      joined.back().width += range.width;
    } else {
      joined.push_back(range);
    }
  }
  return joined;
}

}  // namespace tev
