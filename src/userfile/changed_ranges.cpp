#include "userfile/changed_ranges.h"

#include <algorithm>
#include <span>

namespace tev {

std::vector<ByteRange> ChangedRanges(const UserRecord& disk, const UserRecord& written) {
  const std::span<const std::uint8_t> there = disk.image(), here = written.image();
  // Byte by byte first, which is the rule for the bytes no field names; a
  // field then goes whole when any of its bytes differs.
  std::vector<bool> changed(there.size());
  for (std::size_t i = 0; i < there.size(); ++i) changed[i] = there[i] != here[i];
  for (const FieldPlace& place : disk.layout().fields) {
    const auto first = changed.begin() + static_cast<std::ptrdiff_t>(place.offset);
    const auto last = first + static_cast<std::ptrdiff_t>(place.width);
    if (std::find(first, last, true) != last) std::fill(first, last, true);
  }
  std::vector<ByteRange> ranges;
  for (std::size_t i = 0; i < changed.size(); ++i) {
    if (!changed[i]) continue;
    if (!ranges.empty() && ranges.back().offset + ranges.back().width == i) {
      ++ranges.back().width;
    } else {
      ranges.push_back({i, 1});
    }
  }
  return ranges;
}

}  // namespace tev
