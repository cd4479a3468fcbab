#pragma once
// Stored text fields as values of the export (--export): the CP437 text up
// to the field's NUL, without the blanks that pad it, every byte as its
// glyph in UTF-8, so that no control character reaches the output. An
// export converts every field of every user: a field is scanned once and,
// when it is printable ASCII without a quote as most are, copied whole.
#include <cstddef>
#include <string>
#include <string_view>

namespace tev {

// The most bytes the encodings write per byte of a field (a glyph takes up
// to three bytes of UTF-8, an escaped byte two), and two more for quotes.
inline constexpr std::size_t kMostBytesPerFieldByte = 3;

// Writes the field at the cursor and returns where it ends: a CSV field,
// quoted as RFC 4180 asks when it holds a quote or a comma; a JSON string,
// quotes and backslashes escaped.
char* PutCsvField(char* at, std::string_view field);
char* PutJsonField(char* at, std::string_view field);

// The same, appended to a string.
void AppendCsvField(std::string& out, std::string_view field);
void AppendJsonField(std::string& out, std::string_view field);

}  // namespace tev
