#include "startup/export_fields.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/cp437.h"

namespace tev {
namespace {

// What a field holds: its text, and which bytes in it need more than a copy.
struct FieldScan {
  std::string_view text;  // up to the NUL, without the blanks that pad it
  bool glyphs = false;    // a byte that is no printable ASCII (not its own glyph)
  bool quote = false;
  bool comma = false;
  bool backslash = false;
};

constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;

// The high bit of each byte of the word below n (n up to 0x80) is set, and
// maybe of bytes above such a byte, never below the first one.
constexpr std::uint64_t Below(std::uint64_t word, std::uint8_t n) {
  return (word - kOnes * n) & ~word & kHigh;
}

constexpr std::uint64_t Holding(std::uint64_t word, char c) {
  return Below(word ^ (kOnes * static_cast<std::uint8_t>(c)), 1);
}

FieldScan Scan(std::string_view field) {
  std::uint64_t glyphs = 0, quote = 0, comma = 0, backslash = 0;
  std::size_t size = field.size();
  for (std::size_t at = 0; at < size; at += 8) {
    // Bytes beyond the field stay 0 and end it like its NUL.
    std::uint64_t word = 0;
    std::memcpy(&word, field.data() + at, std::min<std::size_t>(8, size - at));
    std::uint64_t keep = kHigh;
    if (const std::uint64_t nul = Below(word, 1); nul != 0) {
      const int before = std::countr_zero(nul) / 8;
      keep = before == 0 ? 0 : kHigh & (~std::uint64_t{0} >> (64 - 8 * before));
      size = std::min(size, at + static_cast<std::size_t>(before));
    }
    glyphs |= ((word & kHigh) | Below(word, 0x20) | Holding(word, 0x7F)) & keep;
    quote |= Holding(word, '"') & keep;
    comma |= Holding(word, ',') & keep;
    backslash |= Holding(word, '\\') & keep;
  }
  while (size > 0 && field[size - 1] == ' ') --size;
  return {field.substr(0, size), glyphs != 0, quote != 0, comma != 0, backslash != 0};
}

// The glyph of every byte, with `escape` in front of each byte that is
// `special`.
template <class Special>
char* PutGlyphs(char* at, std::string_view cp437, Special special, char escape) {
  for (char c : cp437) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      // Printable ASCII is its own glyph.
      if (special(c)) *at++ = escape;
      *at++ = c;
    } else {
      // Three bytes are always room enough: copy them whole.
      const Utf8Bytes& glyph = Utf8GlyphOf(byte);
      std::memcpy(at, glyph.bytes.data(), kMostBytesPerFieldByte);
      at += glyph.size;
    }
  }
  return at;
}

char* PutCopy(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

template <class Put>
void AppendPut(std::string& out, std::string_view field, Put put) {
  const std::size_t start = out.size();
  out.resize(start + kMostBytesPerFieldByte * field.size() + 2);
  out.resize(static_cast<std::size_t>(put(out.data() + start, field) - out.data()));
}

}  // namespace

char* PutCsvField(char* at, std::string_view field) {
  const FieldScan scan = Scan(field);
  // Line ends cannot occur: CR and LF bytes are glyphs like any other.
  const bool quoted = scan.quote || scan.comma;
  if (quoted) *at++ = '"';
  at = scan.glyphs || scan.quote ? PutGlyphs(
                                       at, scan.text, [](char c) { return c == '"'; }, '"')
                                 : PutCopy(at, scan.text);
  if (quoted) *at++ = '"';
  return at;
}

char* PutJsonField(char* at, std::string_view field) {
  const FieldScan scan = Scan(field);
  *at++ = '"';
  at = scan.glyphs || scan.quote || scan.backslash
           ? PutGlyphs(
                 at, scan.text, [](char c) { return c == '"' || c == '\\'; }, '\\')
           : PutCopy(at, scan.text);
  *at++ = '"';
  return at;
}

void AppendCsvField(std::string& out, std::string_view field) {
  AppendPut(out, field, PutCsvField);
}

void AppendJsonField(std::string& out, std::string_view field) {
  AppendPut(out, field, PutJsonField);
}

}  // namespace tev
