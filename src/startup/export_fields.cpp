#include "startup/export_fields.h"

#include <array>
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

// What each byte asks of the encodings beyond a copy.
enum Mark : std::uint8_t { kGlyph = 1, kQuote = 2, kComma = 4, kBackslash = 8 };

constexpr std::array<std::uint8_t, 256> kMarks = [] {
  std::array<std::uint8_t, 256> marks{};
  for (std::size_t byte = 0; byte < marks.size(); ++byte) {
    if (byte < 0x20 || byte >= 0x7F) marks[byte] = kGlyph;
  }
  marks['"'] = kQuote;
  marks[','] = kComma;
  marks['\\'] = kBackslash;
  return marks;
}();

FieldScan Scan(std::string_view field) {
  // One pass to the NUL; a blank that pads the text is marked like any
  // printable ASCII, as nothing.
  std::uint8_t marks = 0;
  std::size_t size = 0;
  for (; size < field.size() && field[size] != '\0'; ++size) {
    marks |= kMarks[static_cast<std::uint8_t>(field[size])];
  }
  std::string_view text = field.substr(0, size);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return {text, (marks & kGlyph) != 0, (marks & kQuote) != 0, (marks & kComma) != 0,
          (marks & kBackslash) != 0};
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
