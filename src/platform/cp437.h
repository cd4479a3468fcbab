#pragma once
// Code page 437 is the byte encoding of every text inside the program; these
// functions are the only place where Unicode appears.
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

// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string& out, char32_t code_point);

// Every byte as its glyph, UTF-8 encoded.
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace tev
