#pragma once
// The first bytes of a file mapped for reading. A job that picks records out
// of a whole file in another order reads them straight from the system's
// cache this way, instead of copying the file into memory of its own first.
// The file must not shrink while it is mapped: reading a page past its end
// ends the program (SIGBUS; the terminal is given back, the file itself is
// only read). The jobs that map the user file run while the BBS is off line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/files.h"

namespace tev {

enum class MapAccess { kRead, kReadWrite };

class MappedFile {
 public:
  // Nothing when the file is shorter than the size or cannot be mapped (a
  // mapping for writing needs a file opened for writing).
  static std::optional<MappedFile> Map(const File& file, std::size_t size,
                                       MapAccess access = MapAccess::kRead);
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&&) = delete;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }
  // Of a mapping for writing: a store changes those bytes of the file, and
  // only those, as other programs reading or writing the file see it.
  std::span<std::uint8_t> writable() const { return {data_, size_}; }
  // Of a mapping for writing: the stored bytes written to the disk before
  // this returns. False when they could not be.
  bool Flush() const;

 private:
  MappedFile(std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace tev
