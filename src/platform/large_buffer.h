#pragma once
// Memory for the whole-file jobs' large buffers, asked of the system in huge
// pages where it offers them: filling 16 MiB then costs a few page faults
// instead of one for every 4 KiB, which would cost as much as the copying.
#include <cstddef>
#include <cstdint>
#include <span>

namespace tev {

class LargeBuffer {
 public:
  // Zeros to begin with; throws std::bad_alloc when there is no memory.
  explicit LargeBuffer(std::size_t size);
  ~LargeBuffer();
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;

  std::span<std::uint8_t> bytes() const { return {data_, size_}; }

 private:
  std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace tev
