#include "userfile/changed_ranges.h"

#include <algorithm>
#include <span>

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

std::vector<ByteRange> ChangedRanges(const UserRecord& disk, const UserRecord& written) {
  const std::span<const std::uint8_t> there = disk.image(), here = written.image();
  // From one differing byte to the next, a field going whole when any of
  // its bytes differs: jobs over every user of a file do this for each, and
  // most bytes of a changed record are as they were.
  std::vector<ByteRange> ranges;
  std::size_t at = 0;
  while (true) {
    const auto differs = std::mismatch(there.begin() + static_cast<std::ptrdiff_t>(at), there.end(),
                                       here.begin() + static_cast<std::ptrdiff_t>(at));
    if (differs.first == there.end()) break;
    const ByteRange range =
        RangeHolding(disk.layout(), static_cast<std::size_t>(differs.first - there.begin()));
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
