#include "startup/access_classes.h"

#include <algorithm>
#include <array>

#include "platform/failure.h"
#include "platform/little_endian.h"
#include "platform/text.h"

namespace tev {

namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kRecordRead = 46;
constexpr std::size_t kNameRead = 80;
constexpr std::uint16_t kHiddenLevel = 0xFFFF;

// Exactly the bytes asked for, or the failure exit; a read that fails is no
// truncation but a failure of its own.
template <std::size_t N>
std::array<std::uint8_t, N> ReadWhole(const File& file, std::uint64_t offset) {
  std::array<std::uint8_t, N> bytes{};
  if (ReadOrFail(file, offset, bytes, Failure::kAccessFileRead) != N) {
    Fail(Failure::kAccessFileTruncated, file.Path() + " is cut short");
  }
  return bytes;
}

// Up to the NUL; a name that starts past the end of the file is truncation,
// one that merely runs into the end is kept.
std::string ReadName(const File& file, std::uint64_t offset) {
  std::array<std::uint8_t, kNameRead> bytes{};
  const std::size_t read = ReadOrFail(file, offset, bytes, Failure::kAccessFileRead);
  if (read == 0) Fail(Failure::kAccessFileTruncated, file.Path() + " is cut short");
  return std::string(UpToNul(std::span(bytes).first(read)));
}

}  // namespace

void LoadAccessClasses(const Files& files, const std::string& path, BbsTables& tables) {
  auto file = files.Open(path, OpenMode::kRead);
  if (!file) Fail(Failure::kAccessFileRead, FileFailure("Cannot open", path));
  const auto header = ReadWhole<kHeaderSize>(*file, 0);
  const std::uint64_t first = LoadWord(header, 4);
  const std::uint16_t count = LoadWord(header, 6);
  const std::uint64_t size = LoadWord(header, 8);
  if (count > kMaxAccessClasses) {
    Fail(Failure::kTooManyAccessClasses,
         path + " holds more than " + std::to_string(kMaxAccessClasses) + " classes");
  }

  const std::uint64_t names = first + count * size;
  tables.AccessClasses.clear();
  tables.SysopLevel = 0;
  for (std::uint16_t i = 0; i < count; ++i) {
    const auto record = ReadWhole<kRecordRead>(*file, first + i * size);
    AccessClass c;
    c.level = LoadWord(record, 0);
    c.keyValue = LoadWord(record, 2);
    c.name = FitText(ReadName(*file, names + LoadWord(record, 4)), 9);
    c.oldLevel = LoadWord(record, 44);
    if (c.level != kHiddenLevel) tables.SysopLevel = std::max(tables.SysopLevel, c.level);
    tables.AccessClasses.push_back(c);
  }
}

}  // namespace tev
