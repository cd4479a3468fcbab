#include "userfile/user_index.h"

#include <array>

#include "platform/little_endian.h"
#include "platform/text.h"

namespace tev {
namespace {

constexpr std::uint64_t kEntrySize = 8;

}  // namespace

std::uint32_t NameHash(const std::string& text, IndexHashBytes bytes) {
  std::uint32_t h = 0;
  for (char ch : UpToNul(text)) {
    // The BBS passes each byte as a char through tolower (C locale): a DOS
    // C library hands a negative char back as it is, so bytes above 0x7F
    // are added sign-extended; glibc gives the byte itself.
    int c = bytes == IndexHashBytes::kSignExtended ? static_cast<signed char>(ch)
                                                   : static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    h = (h << 4) + static_cast<std::uint32_t>(c);
    std::uint32_t g = h & 0xF0000000u;
    if (g != 0) {
      h |= g >> 24;
      h |= g;
    }
  }
  return h & 0x7FFFFFFFu;
}

bool UpdateIndexEntry(const Files& files, const std::string& user_file_base,
                      std::int32_t physical_record, const UserRecord& record) {
  const std::string name = CompanionName(user_file_base, ".IDX");
  const std::uint64_t at = static_cast<std::uint64_t>(physical_record) * kEntrySize;
  // Only a missing index means "no index": one that is there but cannot be
  // opened would go stale without a word. An index that ends before this
  // record has no entry to keep in step.
  auto length = files.Length(name);
  if (!length) return files.Missing(name);
  if (*length < at + kEntrySize) return true;
  auto file = files.Open(name, OpenMode::kWrite);
  if (!file) return false;
  std::array<std::uint8_t, kEntrySize> entry;
  const IndexHashBytes bytes = record.layout().indexHash;
  StoreLong(entry, 0, NameHash(record.userName(), bytes));
  StoreLong(entry, 4, NameHash(record.alias(), bytes));
  return file->WriteAt(at, entry);
}

}  // namespace tev
