#pragma once
// Little-endian images of the BBS's binary files, built field by field, and
// the string heaps that its configuration compiler writes after them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tev::builder {

class ByteImage {
 public:
  explicit ByteImage(std::size_t size = 0) : bytes_(size) {}

  // Each grows the image when the field lies beyond its end.
  void PutByte(std::size_t offset, std::uint8_t v);
  void PutWord(std::size_t offset, std::uint16_t v);
  void PutLong(std::size_t offset, std::uint32_t v);
  void Append(const std::vector<std::uint8_t>& more);

  std::size_t size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Offset 0 holds the empty string, so that a word of 0 means "not set"; each
// other text is stored once, NUL-terminated, and named by its offset.
class StringHeap {
 public:
  std::uint16_t Add(const std::string& text);
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_{0};
  std::map<std::string, std::uint16_t> offsets_;
};

}  // namespace tev::builder
