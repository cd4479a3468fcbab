#include "userfile/description_texts.h"

#include <algorithm>

#include "platform/failure.h"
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
  const std::string name = DescriptionFileName(files, user_file_base);
  if (!files.Exists(name)) return;
  auto file = files.Open(name, OpenMode::kRead);
  if (!file) Fail(Failure::kDescriptionFileRead, FileFailure("Cannot open", name));
  // Read to the end rather than to a length taken first: a node may append
  // meanwhile, and a file that fails to read must fail even when it shows
  // no length.
  constexpr std::size_t kBlock = 64 * 1024;
  for (std::size_t got = kBlock; got > 0;) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + kBlock);
    got = ReadOrFail(*file, at, std::span(bytes_).subspan(at), Failure::kDescriptionFileRead);
    bytes_.resize(at + got);
  }
}

std::string_view DescriptionTexts::At(std::int32_t offset) const {
  if (offset <= 0 || static_cast<std::size_t>(offset) >= bytes_.size()) return {};
  return DescriptionEntryText(std::span(bytes_).subspan(static_cast<std::size_t>(offset)));
}

}  // namespace tev
