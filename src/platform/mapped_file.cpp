/*
 * Maps the first bytes of an open file as shared memory, passes the mapping on by move, and unmaps
 * it when its holder is destroyed.
 */
#include "platform/mapped_file.h"

#include <sys/mman.h>

namespace tev {

std::optional<MappedFile> MappedFile::Map(const File& file, std::size_t size, MapAccess access) {
  if (file.Length() < size) return std::nullopt;
  // A mapping of no bytes is refused by the system; nothing needs reading.
  if (size == 0) return MappedFile(nullptr, 0);
  const int protection = access == MapAccess::kReadWrite ? PROT_READ | PROT_WRITE : PROT_READ;
  void* memory = ::mmap(nullptr, size, protection, MAP_SHARED, file.Descriptor(), 0);
  if (memory == MAP_FAILED) return std::nullopt;
  return MappedFile(static_cast<std::uint8_t*>(memory), size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept : data_(other.data_), size_(other.size_) {
  // The moved-from object must hold null, or its destructor would unmap the pages that now belong
  // to the new one.
  other.data_ = nullptr;
  other.size_ = 0;
}

bool MappedFile::Flush() const {
  return size_ == 0 || ::msync(data_, size_, MS_SYNC) == 0;
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) ::munmap(data_, size_);
}

}  // namespace tev
