#include <algorithm>

#include "bbs_builder/byte_image.h"
#include "bbs_builder/tree_images.h"
#include "userfile/user_index.h"

namespace tev::builder {
namespace {

// Appends the record's description entry and points the record at it.
void AddDescription(const std::string& text, UserRecord& record, ByteImage& file) {
  if (file.size() == 0) {
    file.PutByte(0, 'M');
    file.PutByte(1, '!');
  }
  const std::size_t at = file.size();
  record.setDescriptionOffset(static_cast<std::int32_t>(at));
  file.PutWord(at, record.lastReadIndex());
  file.PutWord(at + 2, static_cast<std::uint16_t>(text.size() + 1));
  file.Append(Bytes(text.begin(), text.end()));
  file.Append({0});
}

}  // namespace

std::uint8_t TrailingByte(int record, std::size_t offset) {
  return static_cast<std::uint8_t>(0xA5 ^ (record * 31 + static_cast<int>(offset)));
}

UserFileImages UserImages(const BbsTree& tree) {
  // A stride below the record image makes a file the program refuses; its
  // records lie back to back, so that record 0 still says what it holds.
  const RecordLayout& layout = *tree.layout;
  const std::size_t size = layout.recordSize;
  const std::size_t stride =
      &layout == &kDosLayout ? std::max<std::size_t>(tree.record_length20 * 20u, size) : size;
  ByteImage users, descriptions, index;
  for (std::size_t n = 0; n < tree.users.size(); ++n) {
    UserRecord record = UserRecord::InLayout(tree.users[n].view(), layout);
    record.setRecordLength20(tree.record_length20);
    if (auto it = tree.descriptions.find(static_cast<int>(n)); it != tree.descriptions.end()) {
      AddDescription(it->second, record, descriptions);
    }
    for (std::size_t i = 0; i < stride; ++i) {
      users.PutByte(n * stride + i,
                    i < size ? record.image()[i] : TrailingByte(static_cast<int>(n), i));
    }
    index.PutLong(n * 8, NameHash(record.userName(), layout.indexHash));
    index.PutLong(n * 8 + 4, NameHash(record.alias(), layout.indexHash));
  }
  return {users.bytes(), descriptions.bytes(), index.bytes()};
}

}  // namespace tev::builder
