#include "userfile/description_texts.h"

#include <algorithm>

#include "platform/little_endian.h"
#include "userfile/user_file.h"

namespace tev {

namespace {

constexpr std::size_t kEntryHead = 4;             // owner word, length word
constexpr std::uint16_t kLongestEntryText = 166;  // 165 characters and the NUL

}  // namespace

std::string_view DescriptionEntryText(std::span<const std::uint8_t> entry) {
  if (entry.size() < kEntryHead) return {};
  const std::uint16_t length = LoadWord(entry, 2);
  if (length < 2 || length > kLongestEntryText) return {};
  const std::span<const std::uint8_t> text =
      entry.subspan(kEntryHead, std::min<std::size_t>(length - 1u, entry.size() - kEntryHead));
  return {reinterpret_cast<const char*>(text.data()), text.size()};
}

DescriptionTexts::DescriptionTexts(const Files& files, const std::string& user_file_base) {
  auto file = files.Open(DescriptionFileName(files, user_file_base), OpenMode::kRead);
  if (!file) return;
  bytes_.resize(file->Length());
  bytes_.resize(file->ReadAt(0, bytes_));
}

std::string_view DescriptionTexts::At(std::int32_t offset) const {
  if (offset <= 0 || static_cast<std::size_t>(offset) >= bytes_.size()) return {};
  return DescriptionEntryText(std::span(bytes_).subspan(static_cast<std::size_t>(offset)));
}

}  // namespace tev
