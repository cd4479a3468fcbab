/*
 * Builds the parameter file: a fixed head followed by a heap of strings. Each string field in the
 * head holds a 16-bit heap offset, written by one local helper that also adjusts for the shorter
 * public head. The head is allocated in full first, so appending the heap places it exactly at
 * head_size.
 */
#include <algorithm>

#include "bbs_builder/byte_image.h"
#include "bbs_builder/tree_images.h"

namespace tev::builder {
namespace {

constexpr std::size_t kProtocolSlots = 16;
constexpr std::size_t kLanguageSlots = 8;

// Field offsets of the 829-byte head; the public releases' 826-byte head
// holds every field from the system path on 3 bytes lower.
enum : std::size_t {
  // This field lies before the system path and is the same in both layouts, so it is written
  // without the shift.
  kNewUserLevel = 26,
  kSystemPath = 553,
  kUserFile = 563,
  kAccessFile = 615,
  kProtocols = 695,
  kLanguages = 747,
  kNewUserMsgArea = 773,
  kNewUserFileArea = 777,
  kCompressionConfig = 783,
  kTagDirectory = 787,
  kAreaData = 823,
};

constexpr int kPublicHead = 826;
constexpr std::uint8_t kPublicVersion = 9;

}  // namespace

Bytes ParameterFileImage(const BbsTree& tree) {
  const std::size_t head = static_cast<std::size_t>(tree.head_size);
  const std::size_t shift = tree.head_size == kPublicHead ? 3 : 0;
  ByteImage image(head);
  StringHeap heap;
  auto put_string = [&](std::size_t offset, const std::string& text) {
    // With the 826-byte head the system path moves from 553 to 550. An empty text stores 0, and
    // equal texts share one offset, as the two new-user areas do when both are "1".
    image.PutWord(offset - shift, heap.Add(text));
  };

  image.PutByte(0, tree.valid_signature ? 'M' : 'X');
  if (tree.head_size == kPublicHead) image.PutByte(1, kPublicVersion);
  // Records where the head ends and the heap begins.
  image.PutWord(2, static_cast<std::uint16_t>(tree.head_size));
  image.PutWord(kNewUserLevel, tree.new_user_level);
  put_string(kSystemPath, tree.system_path.empty() ? ".\\" : tree.system_path);
  put_string(kUserFile, tree.user_file);
  put_string(kAccessFile, tree.access_file);
  // Entries beyond the sixteenth are ignored, and unused slots keep the 0 that means "not set".
  // Slots are words, so the last one lies at kProtocols + 30.
  for (std::size_t p = 0; p < std::min(tree.protocols.size(), kProtocolSlots); ++p) {
    put_string(kProtocols + 2 * p, tree.protocols[p]);
  }
  for (std::size_t p = 0; p < std::min(tree.languages.size(), kLanguageSlots); ++p) {
    put_string(kLanguages + 2 * p, tree.languages[p]);
  }
  put_string(kNewUserMsgArea, tree.new_user_msg_area);
  put_string(kNewUserFileArea, tree.new_user_file_area);
  put_string(kCompressionConfig, tree.compression_config);
  put_string(kTagDirectory, tree.tag_directory);
  put_string(kAreaData, tree.area_data);

  image.Append(heap.bytes());
  return image.bytes();
}

}  // namespace tev::builder
