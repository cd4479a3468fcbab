/*
 * Serialises access classes into one image: a 12-byte header, one 48-byte record for each class in
 * the given order, then a heap of their names. Records hold heap offsets instead of text, so the
 * heap grows while the records are filled, and both are appended once the header has their final
 * sizes.
 */
#include "bbs_builder/byte_image.h"
#include "bbs_builder/tree_images.h"

namespace tev::builder {
namespace {

constexpr std::uint32_t kAccessFileId = 0x8f7c9321;
constexpr std::uint16_t kHeaderSize = 12;
constexpr std::uint16_t kRecordSize = 48;

}  // namespace

Bytes AccessFileImage(const std::vector<ClassDefinition>& classes) {
  StringHeap heap;
  ByteImage records(classes.size() * kRecordSize);
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const ClassDefinition& c = classes[i];
    const std::size_t at = i * kRecordSize;
    const std::uint16_t name = heap.Add(c.name);
    records.PutWord(at + 0, c.level);
    records.PutWord(at + 2, static_cast<std::uint8_t>(c.key));
    records.PutWord(at + 4, name);
    records.PutWord(at + 6, name);  // the description repeats the name
    // The signed value is stored as its 16-bit pattern: -2 becomes 0xFFFE.
    records.PutWord(at + 44, static_cast<std::uint16_t>(c.old_level));
  }

  ByteImage image(kHeaderSize);
  image.PutLong(0, kAccessFileId);
  image.PutWord(4, kHeaderSize);
  image.PutWord(6, static_cast<std::uint16_t>(classes.size()));
  image.PutWord(8, kRecordSize);
  image.PutWord(10, static_cast<std::uint16_t>(heap.bytes().size()));
  image.Append(records.bytes());
  image.Append(heap.bytes());
  return image.bytes();
}

}  // namespace tev::builder
