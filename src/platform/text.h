#pragma once
// Small operations on CP437 texts used all over the program.
#include <string>
#include <string_view>

namespace tev {

// Letters a-z become A-Z; every other byte stays (CP437 letters above 0x7F
// are not upper-cased, as DOS did not).
inline std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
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

// Cut or padded with blanks to exactly the width.
inline std::string FitText(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace tev
