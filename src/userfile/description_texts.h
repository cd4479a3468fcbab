#pragma once
// Descriptions by file offset from the description file read whole, for jobs
// that look at the descriptions of many users: one read of the file instead
// of an open, read and close per user. The file is small beside the user
// file (a few bytes over 170 per description at the most).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace tev {

// The text of the description entry that the bytes start with (owner word,
// length word, text and its NUL), as far as the bytes reach; empty when the
// head is cut short or the length lies outside 2-166.
std::string_view DescriptionEntryText(std::span<const std::uint8_t> entry);

// The bytes from an entry's start that hold the longest text: the head and
// 165 characters.
inline constexpr std::size_t kLongestDescriptionEntry = 4 + 165;

class DescriptionTexts {
 public:
  // A missing description file, or one that will not open, holds none.
  DescriptionTexts(const Files& files, const std::string& user_file_base);

  // The description of the entry at the offset, the same text that reading
  // one user's description gives; empty for an offset of 0 or less or
  // beyond the file. Valid while this lives.
  std::string_view At(std::int32_t offset) const;

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace tev
