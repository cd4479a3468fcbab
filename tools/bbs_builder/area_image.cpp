/*
 * Builds the area data file and the last-read files that belong to its areas. Each area becomes a
 * 66-byte fixed part followed by its own string heap, so records vary in length and are linked by
 * relative back offsets. Last-read images are flat arrays indexed by the users' slots, filled with
 * values that can be recomputed from area and slot.
 */
#include <algorithm>

#include "bbs_builder/byte_image.h"
#include "bbs_builder/tree_images.h"

namespace tev::builder {
namespace {

constexpr std::uint32_t kAreaDataId = 0x1a49023f;
constexpr std::size_t kHeaderSize = 4;
constexpr std::uint16_t kFixedLength = 66;
constexpr std::uint16_t kTypeMsg = 1, kTypeSquish = 2;

Bytes AreaRecord(const MessageArea& area, std::int32_t back) {
  StringHeap heap;
  ByteImage record(kFixedLength);
  record.PutWord(0, kFixedLength);
  record.PutWord(2, 0);  // no overrides
  record.PutWord(8, heap.Add(area.name));
  record.PutWord(10, heap.Add(area.access));
  record.PutWord(16, heap.Add(area.description));
  record.PutWord(12, heap.Add(area.path));
  record.PutWord(24, area.attributes);
  record.PutWord(44, area.squish ? kTypeSquish : kTypeMsg);
  record.PutLong(56, static_cast<std::uint32_t>(back));
  // The heap size is written last because it is final only after every Add above.
  record.PutWord(4, static_cast<std::uint16_t>(heap.bytes().size()));
  record.Append(heap.bytes());
  return record.bytes();
}

}  // namespace

Bytes AreaDataImage(const std::vector<MessageArea>& areas) {
  // A record's length depends only on its strings, so the starts are known
  // before the back offsets are: the first record's points at the last.
  std::vector<std::size_t> starts;
  std::size_t at = kHeaderSize;
  for (const MessageArea& area : areas) {
    starts.push_back(at);
    at += AreaRecord(area, 0).size();
  }
  ByteImage image;
  image.PutLong(0, kAreaDataId);
  for (std::size_t i = 0; i < areas.size(); ++i) {
    // Adding the size before subtracting 1 keeps the unsigned index from going below zero and
    // wraps record 0 to the last. With starts 4 and 104, the back offsets are 4 - 104 = -100 and
    // 104 - 4 = 100; a single area gets 0.
    const std::size_t previous = starts[(i + areas.size() - 1) % areas.size()];
    const auto back = static_cast<std::int32_t>(starts[i]) - static_cast<std::int32_t>(previous);
    image.Append(AreaRecord(areas[i], back));
  }
  return image.bytes();
}

std::uint32_t LastReadValue(int area, int slot) {
  // The result lies in 1 to 997, so it fits a 16-bit slot and differs from the 0 of an unowned
  // one. Area 2, slot 10 gives 1 + 180 = 181.
  return 1 + static_cast<std::uint32_t>(slot * 17 + area * 5) % 997;
}

Bytes LastReadImage(int area, bool squish, const std::vector<UserRecord>& users) {
  const std::size_t size = squish ? 4 : 2;
  std::size_t slots = 0;
  for (const UserRecord& user : users) {
    // The highest index sets the length, since indexes may have gaps; without users the image is
    // empty.
    slots = std::max<std::size_t>(slots, user.lastReadIndex() + 1u);
  }
  ByteImage image(slots * size);
  for (const UserRecord& user : users) {
    const int slot = user.lastReadIndex();
    const std::uint32_t value = LastReadValue(area, slot);
    if (squish) {
      image.PutLong(slot * size, value);
    } else {
      image.PutWord(slot * size, static_cast<std::uint16_t>(value));
    }
  }
  return image.bytes();
}

}  // namespace tev::builder
