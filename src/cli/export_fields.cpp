#include "cli/export_fields.h"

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

// A field is looked at eight bytes at a time, in a word whose byte k is the
// field's byte k. Each test below sets the high bit of every byte of the
// word that passes it, exactly: no carry crosses from one byte to the next.
constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = kOnes * 0x80, kLow = kOnes * 0x7F;

constexpr std::uint64_t Zeros(std::uint64_t word) {
  return ~(((word & kLow) + kLow) | word) & kHigh;
}

constexpr std::uint64_t Equal(std::uint64_t word, char c) {
  return Zeros(word ^ (kOnes * static_cast<std::uint8_t>(c)));
}

// Bytes below 0x20 (NULs among them), 0x7F and from 0x80 up: no printable
// ASCII, so not their own glyphs.
constexpr std::uint64_t Glyphs(std::uint64_t word) {
  const std::uint64_t below_blank = ~(((word & kLow) + kOnes * (0x80 - 0x20)) | word) & kHigh;
  return below_blank | (word & kHigh) | Equal(word, '\x7F');
}

// The field's bytes from `at` on, up to eight, as a word; zeros past its
// end. A field's last bytes are loaded with the ones before them, and
// shifted down.
std::uint64_t WordAt(std::string_view field, std::size_t at) {
  const std::size_t left = field.size() - at;
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t word;
    if (left >= 8) {
      std::memcpy(&word, field.data() + at, 8);
      return word;
    }
    if (field.size() >= 8) {
      std::memcpy(&word, field.data() + field.size() - 8, 8);
      return word >> (8 * (8 - left));
    }
  }
  std::uint64_t word = 0;
  for (std::size_t k = 0; k < std::min<std::size_t>(left, 8); ++k) {
    word |= std::uint64_t{static_cast<std::uint8_t>(field[at + k])} << (8 * k);
  }
  return word;
}

FieldScan Scan(std::string_view field) {
  std::uint64_t glyphs = 0, quotes = 0, commas = 0, backslashes = 0;
  std::size_t size = field.size();
  for (std::size_t at = 0; at < field.size(); at += 8) {
    // The zeros that fill a word past the field end it like a NUL.
    const std::uint64_t word = WordAt(field, at);
    const std::uint64_t nuls = Zeros(word);
    // The bytes before the first NUL.
    const std::uint64_t text = nuls == 0 ? ~std::uint64_t{0} : (nuls & (0 - nuls)) - 1;
    glyphs |= Glyphs(word) & text;
    quotes |= Equal(word, '"') & text;
    commas |= Equal(word, ',') & text;
    backslashes |= Equal(word, '\\') & text;
    if (nuls != 0) {
      size = at + static_cast<std::size_t>(std::countr_zero(nuls)) / 8;
      break;
    }
  }
  while (size > 0 && field[size - 1] == ' ') --size;
  return {field.substr(0, size), glyphs != 0, quotes != 0, commas != 0, backslashes != 0};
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
