/*
 * Reads and writes 16- and 32-bit values one byte at a time, low byte first, whatever the host's
 * byte order or alignment; callers must keep the whole value inside the span, as indexing is
 * unchecked.
 */
#pragma once
// Little-endian words and longs in byte images of the BBS's files and our own.
#include <cstddef>
#include <cstdint>
#include <span>

namespace tev {

inline std::uint16_t LoadWord(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline void StoreWord(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline std::uint32_t LoadLong(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // Bytes 78 56 34 12 (hex) load as words 0x5678 and 0x1234, giving 0x12345678.
  return static_cast<std::uint32_t>(LoadWord(bytes, offset)) |
         (static_cast<std::uint32_t>(LoadWord(bytes, offset + 2)) << 16);
}

inline void StoreLong(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
  StoreWord(bytes, offset, static_cast<std::uint16_t>(value & 0xFFFF));
  StoreWord(bytes, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace tev
