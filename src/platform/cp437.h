#pragma once
// Code page 437 is the byte encoding of every text inside the program; these
// functions are the only place where Unicode appears.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tev {

// The glyph a DOS screen shows for the byte; never a control character.
char32_t Cp437Glyph(std::uint8_t byte);

// The byte whose glyph is the code point, if code page 437 has one. ASCII
// printable characters map to themselves.
std::optional<std::uint8_t> Cp437FromUnicode(char32_t code_point);

// The UTF-8 encoding of a code point: one to four bytes.
struct Utf8Bytes {
  std::array<char, 4> bytes{};
  std::uint8_t size = 0;
  std::string_view text() const { return {bytes.data(), size}; }
};

constexpr Utf8Bytes Utf8Of(char32_t cp) {
  auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (cp < 0x80) return {{byte(cp)}, 1};
  if (cp < 0x800) return {{byte(0xC0 | cp >> 6), byte(0x80 | (cp & 0x3F))}, 2};
  if (cp < 0x10000) {
    return {{byte(0xE0 | cp >> 12), byte(0x80 | (cp >> 6 & 0x3F)), byte(0x80 | (cp & 0x3F))}, 3};
  }
  return {{byte(0xF0 | cp >> 18), byte(0x80 | (cp >> 12 & 0x3F)), byte(0x80 | (cp >> 6 & 0x3F)),
           byte(0x80 | (cp & 0x3F))},
          4};
}

// Appends the UTF-8 encoding of a code point.
inline void AppendUtf8(std::string& out, char32_t code_point) {
  out += Utf8Of(code_point).text();
}

// The UTF-8 of the byte's glyph, from a table made once.
const Utf8Bytes& Utf8GlyphOf(std::uint8_t byte);

// Every byte as its glyph, UTF-8 encoded.
std::string Cp437ToUtf8(std::string_view cp437);

// The bytes whose glyphs the UTF-8 text spells, the inverse of Cp437ToUtf8
// (so that a text written out comes back as the same bytes, whatever it
// holds); nothing for text that is not UTF-8 or holds a character code page
// 437 has no glyph for.
std::optional<std::string> Utf8ToCp437(std::string_view utf8);

}  // namespace tev
