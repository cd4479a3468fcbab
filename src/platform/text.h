#pragma once
// Small operations on CP437 texts used all over the program.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tev {

// Letters a-z become A-Z; every other byte stays (CP437 letters above 0x7F
// are not upper-cased, as DOS did not).
inline char UpperChar(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperChar(c);
  return out;
}

// Letters A-Z become a-z, as the C library's tolower does in the C locale.
inline std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// A stored text ends at its first NUL (all of it is text when it holds
// none): the bytes after it pad the field or are left over from a longer
// value.
inline std::string_view UpToNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

// The same for a text read as bytes.
inline std::string_view UpToNul(std::span<const std::uint8_t> bytes) {
  return UpToNul(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

inline std::string TrimLeft(std::string_view text, std::string_view blanks = " ") {
  auto first = text.find_first_not_of(blanks);
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

inline std::string TrimRight(std::string_view text, std::string_view blanks = " ") {
  auto last = text.find_last_not_of(blanks);
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

inline std::string Trim(std::string_view text) {
  return TrimLeft(TrimRight(text));
}

// The number at the start of a text: leading blanks, an optional sign and
// the digits up to the first other character (0 when there is none). A long
// run of digits stops at a trillion, far above every field and switch.
inline std::int64_t LeadingNumber(std::string_view text) {
  constexpr std::int64_t kCap = 1'000'000'000'000;
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = std::min(value * 10 + (text[i] - '0'), kCap);
  }
  return negative ? -value : value;
}

// Cut or padded with blanks to exactly the width.
inline std::string FitText(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// The text cut at blanks into lines of at most the width (a word longer
// than that gets a line of its own).
inline std::vector<std::string> WrapText(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t blank = text.find(' ', at);
    if (blank == std::string_view::npos) blank = text.size();
    const std::string_view word = text.substr(at, blank - at);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    at = blank + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace tev
