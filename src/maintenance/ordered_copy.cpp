#include "maintenance/ordered_copy.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

#include "platform/failure.h"
#include "platform/large_buffer.h"

namespace tev {
namespace {

constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

// The place in the new file of every physical record.
std::vector<std::size_t> PlacesOf(std::span<const std::int32_t> order) {
  std::vector<std::size_t> places(order.size(), order.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    const auto physical = static_cast<std::size_t>(order[k]);
    if (order[k] < 0 || physical >= order.size()) Fail(Failure::kUserFileRead);
    assert(places[physical] == order.size());
    places[physical] = k;
  }
  return places;
}

}  // namespace

bool CopyInOrder(const File& from, std::uint32_t stride, std::span<const std::int32_t> order,
                 ReplacementFile& to, std::size_t part_bytes) {
  const std::size_t count = order.size();
  const std::vector<std::size_t> places = PlacesOf(order);
  const std::size_t part_records = std::max<std::size_t>(part_bytes / stride, 1);
  const std::size_t block_records = std::max<std::size_t>(kBlockBytes / stride, 1);
  const LargeBuffer part_buffer(std::min(part_records, count) * stride);
  const std::span<std::uint8_t> part = part_buffer.bytes();
  std::vector<std::uint8_t> block(block_records * stride);
  for (std::size_t first = 0; first < count; first += part_records) {
    const std::size_t end = std::min(count, first + part_records);
    // Only the stretch of the file that holds the part's records is read:
    // a file appended to or sorted before needs little more than one pass.
    const auto [low, high] = std::minmax_element(order.begin() + static_cast<std::ptrdiff_t>(first),
                                                 order.begin() + static_cast<std::ptrdiff_t>(end));
    for (auto at = static_cast<std::size_t>(*low); at <= static_cast<std::size_t>(*high);
         at += block_records) {
      const std::size_t records = std::min(block_records, static_cast<std::size_t>(*high) + 1 - at);
      const std::span<std::uint8_t> bytes = std::span(block).first(records * stride);
      if (ReadOrFail(from, at * stride, bytes, Failure::kUserFileRead) != bytes.size()) {
        Fail(Failure::kUserFileRead);
      }
      for (std::size_t i = 0; i < records; ++i) {
        const std::size_t place = places[at + i];
        if (place >= first && place < end) {
          std::memcpy(&part[(place - first) * stride], &bytes[i * stride], stride);
        }
      }
    }
    if (!to.Write(std::span(part).first((end - first) * stride))) return false;
  }
  return true;
}

}  // namespace tev
