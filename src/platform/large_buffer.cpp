#include "platform/large_buffer.h"

#include <sys/mman.h>

#include <new>

namespace tev {

LargeBuffer::LargeBuffer(std::size_t size) : data_(nullptr), size_(size) {
  if (size_ == 0) return;
  void* memory = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  // Only a hint: without huge pages the buffer works the same, more slowly.
  ::madvise(memory, size_, MADV_HUGEPAGE);
  data_ = static_cast<std::uint8_t*>(memory);
}

LargeBuffer::~LargeBuffer() {
  if (data_ != nullptr) ::munmap(data_, size_);
}

}  // namespace tev
