/*
 * Implements the growing little-endian buffer and the string heap from which the file images are
 * made. Words and longs are split down to PutByte, the one place where a put can enlarge the
 * buffer.
 */
#include "bbs_builder/byte_image.h"

namespace tev::builder {

void ByteImage::PutByte(std::size_t offset, std::uint8_t v) {
  // Growing fills any gap with zeros.
  if (offset >= bytes_.size()) bytes_.resize(offset + 1);
  bytes_[offset] = v;
}

void ByteImage::PutWord(std::size_t offset, std::uint16_t v) {
  PutByte(offset, static_cast<std::uint8_t>(v));
  PutByte(offset + 1, static_cast<std::uint8_t>(v >> 8));
}

void ByteImage::PutLong(std::size_t offset, std::uint32_t v) {
  PutWord(offset, static_cast<std::uint16_t>(v));
  PutWord(offset + 2, static_cast<std::uint16_t>(v >> 16));
}

void ByteImage::Append(const std::vector<std::uint8_t>& more) {
  bytes_.insert(bytes_.end(), more.begin(), more.end());
}

std::uint16_t StringHeap::Add(const std::string& text) {
  if (text.empty()) return 0;
  // The offset is the heap's size before the text is added, so the first text gets 1. After "USER"
  // and its NUL the next new text gets 6, while a repeated "USER" gets 1 again.
  auto [it, added] = offsets_.try_emplace(text, static_cast<std::uint16_t>(bytes_.size()));
  if (added) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
  }
  return it->second;
}

}  // namespace tev::builder
