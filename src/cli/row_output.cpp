/*
 * Turns users' CP437 cells into UTF-8 rows. RowWriter encodes CSV and JSON as rows are added and
 * hands them to the ResultOutput in large pieces; a table's cells wait for Finish, as only then
 * are the column widths known. Text is written at a bare cursor: Room is asked first for the most
 * bytes a row can take, the Put functions write and return the new end, and Used records it.
 * Without Finish the last rows stay unwritten. UserFieldsText lays out a single user without a
 * RowWriter.
 */
#include "cli/row_output.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "cli/export_fields.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace tev {
namespace {

// The rows are handed on about this many bytes at a time.
constexpr std::size_t kFlushSize = 64 * 1024;
constexpr std::string_view kColumnGap = "  ";

bool IsNumber(FieldKind kind) {
  return kind == FieldKind::kNumber || kind == FieldKind::kHundredths;
}

// The most bytes a cell takes in any format: each CP437 byte as up to
// three bytes of UTF-8, quotes, a separator or a column's padding.
std::size_t MostBytes(std::string_view cell, std::size_t width = 0) {
  return kMostBytesPerFieldByte * cell.size() + width + 8;
}

// Checks no bounds and adds no terminating zero: the caller has made room for the text beforehand.
char* Put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

char* PutJsonValue(char* at, const NamedField& field, std::string_view cell) {
  if (IsNumber(field.kind)) return Put(at, cell);
  if (field.kind == FieldKind::kYesNo) return Put(at, cell == "yes" ? "true" : "false");
  // The 4 bytes of null come from a cell of none. With the 4 of punctuation around the field's
  // name they use up the 8 bytes MostBytes adds to a cell.
  if (field.kind == FieldKind::kDate && cell.empty()) return Put(at, "null");
  return PutJsonField(at, cell);
}

char* PutJsonObject(char* at, std::span<const NamedField* const> fields,
                    std::span<const std::string> cells) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    at = Put(at, i == 0 ? "{\"" : ",\"");
    // The name goes out unescaped, so a field's name must hold no quote, backslash or control
    // character.
    at = Put(at, fields[i]->name);
    at = Put(at, "\":");
    at = PutJsonValue(at, *fields[i], cells[i]);
  }
  *at++ = '}';
  return at;
}

// The glyphs of the CP437 text in UTF-8: printable ASCII, most of a text,
// as it is.
char* PutGlyphs(char* at, std::string_view cp437) {
  for (char c : cp437) {
    // A char may be signed: 0xE1 would then be -31, so the byte is made unsigned before it is
    // compared and looked up.
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      *at++ = c;
    } else {
      at = Put(at, Utf8GlyphOf(byte).text());
    }
  }
  return at;
}

void AppendGlyphs(std::string& out, std::string_view cp437) {
  const std::size_t start = out.size();
  // Grown to the most the glyphs can take, then cut to where the cursor stopped. The cursor starts
  // from out.data() after the growth, which may move the text.
  out.resize(start + kMostBytesPerFieldByte * cp437.size());
  out.resize(static_cast<std::size_t>(PutGlyphs(out.data() + start, cp437) - out.data()));
}

std::vector<std::string> Names(std::span<const NamedField* const> fields) {
  std::vector<std::string> names;
  for (const NamedField* field : fields) names.emplace_back(field->name);
  return names;
}

}  // namespace

std::optional<RowFormat> RowFormatNamed(std::string_view name) {
  const std::string format = LowerCase(name);
  if (format == "table") return RowFormat::kTable;
  if (format == "csv") return RowFormat::kCsv;
  if (format == "json") return RowFormat::kJson;
  return std::nullopt;
}

void ReadCells(std::span<const NamedField* const> fields, RecordView user,
               const FieldContext& context, std::vector<std::string>& cells) {
  cells.resize(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) cells[i] = fields[i]->Text(user, context);
}

RowWriter::RowWriter(std::span<const NamedField* const> fields, RowFormat format,
                     ResultOutput& output)
    : fields_(fields), format_(format), output_(output), widths_(fields.size()) {
  // Flush(false) leaves less than kFlushSize waiting, so with twice that size a row that asks for
  // up to 65536 bytes fits without growing the buffer.
  pending_.resize(2 * kFlushSize);
  const std::vector<std::string> names = Names(fields_);
  if (format_ == RowFormat::kCsv) Add(names);
  if (format_ == RowFormat::kJson) Used(Put(Room(2), "[\n"));
  if (format_ == RowFormat::kTable) Add(names);
  // CSV's header went through Add and was counted; from here on the count is of users.
  rows_ = 0;
}

// Growing may move the buffer, so a cursor from an earlier call is void after this one. Until Used
// is called the next Room starts at the same place, over what was written.
char* RowWriter::Room(std::size_t bytes) {
  if (used_ + bytes > pending_.size()) pending_.resize(used_ + bytes + kFlushSize);
  return pending_.data() + used_;
}

void RowWriter::Add(std::span<const std::string> cells) {
  assert(cells.size() == fields_.size());
  std::size_t room = 0;
  for (const std::string& cell : cells) room += MostBytes(cell);
  char* at = nullptr;
  switch (format_) {
    case RowFormat::kTable:
      for (std::size_t i = 0; i < cells.size(); ++i) {
        cells_ += cells[i];
        // The ends run on through all rows: "ab", "c" and "def" give 2, 3 and 6. Widths are taken
        // in CP437 bytes, before UTF-8 makes some glyphs longer.
        ends_.push_back(cells_.size());
        widths_[i] = std::max(widths_[i], cells[i].size());
      }
      // A table has no bytes to write yet, so it leaves before Used, which would get a null
      // cursor.
      return;
    case RowFormat::kCsv:
      at = Room(room);
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) *at++ = ',';
        at = PutCsvField(at, cells[i]);
      }
      *at++ = '\n';
      break;
    case RowFormat::kJson:
      for (const NamedField* field : fields_) room += field->name.size();
      // The 4 more bytes cover the comma and line end before the object and the brace that closes
      // it.
      at = Room(room + 4);
      // The separator goes before each object but the first, so no row needs to know whether
      // another follows.
      if (rows_ > 0) at = Put(at, ",\n");
      at = PutJsonObject(at, fields_, cells);
      break;
  }
  Used(at);
  ++rows_;
  Flush(false);
}

// A line of the table, each cell padded to its column's width (a CP437
// byte is a glyph, one column), without the blanks at its end.
void RowWriter::AddLine(std::span<const std::string_view> cells) {
  std::size_t room = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) room += MostBytes(cells[i], widths_[i]);
  char* const start = Room(room);
  char* at = start;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) at = Put(at, kColumnGap);
    // Can't fall below zero: Finish calls this once Add has widened the columns for every cell,
    // the header's included.
    const std::size_t blanks = widths_[i] - cells[i].size();
    const bool right = IsNumber(fields_[i]->kind);
    if (right) at = std::fill_n(at, blanks, ' ');
    at = PutGlyphs(at, cells[i]);
    if (!right) at = std::fill_n(at, blanks, ' ');
  }
  while (at != start && at[-1] == ' ') --at;
  *at++ = '\n';
  Used(at);
  Flush(false);
}

void RowWriter::Finish() {
  // The last object has no line end yet, so one goes before the bracket; without rows the
  // opening's own line end does, and the text is "[", then "]" on the next line.
  if (format_ == RowFormat::kJson) Used(Put(Room(4), rows_ > 0 ? "\n]\n" : "]\n"));
  if (format_ == RowFormat::kTable) {
    std::vector<std::string_view> line(fields_.size());
    std::size_t from = 0;
    for (std::size_t cell = 0; cell < ends_.size(); ++cell) {
      // The cells lie row after row: with 3 columns cell 4 is the second column of the second row.
      // The views point into cells_, which must not change until the line is written.
      line[cell % line.size()] = std::string_view(cells_).substr(from, ends_[cell] - from);
      from = ends_[cell];
      if ((cell + 1) % line.size() == 0) {
        AddLine(line);
        Flush(false);
      }
    }
  }
  Flush(true);
  output_.Finish();
}

void RowWriter::Flush(bool whole) {
  if (used_ == 0 || (!whole && used_ < kFlushSize)) return;
  output_.Write({pending_.data(), used_});
  used_ = 0;
}

std::string UserFieldsText(std::span<const NamedField* const> fields,
                           const std::vector<std::string>& cells, RowFormat format) {
  std::string text;
  if (format == RowFormat::kJson) {
    std::size_t room = 2;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      room += fields[i]->name.size() + MostBytes(cells[i]);
    }
    text.resize(room);
    text.resize(static_cast<std::size_t>(PutJsonObject(text.data(), fields, cells) - text.data()));
    return text + "\n";
  }
  std::size_t width = 0;
  for (const NamedField* field : fields) width = std::max(width, field->name.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The longest name sets the column: with 9 characters and the gap of 2 the values start after
    // 11.
    text += FitText(fields[i]->name, width + kColumnGap.size());
    AppendGlyphs(text, cells[i]);
    while (text.back() == ' ') text.pop_back();
    text += '\n';
  }
  return text;
}

}  // namespace tev
