/*
 * Turns the text of a CSV or JSON file into rows of fields with CP437 values, or into an error
 * message. ReadImportRows drops the byte order mark and passes the parsed text to FromCsv or
 * FromJson. Both resolve column names through Columns and convert values through AddCell. They
 * stop at the first error and leave the rows gathered so far in the result, so a caller must test
 * error before using rows.
 */
#include "cli/import_rows.h"

#include <algorithm>

#include "cli/csv_reader.h"
#include "cli/json_rows.h"

namespace tev {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A name from the file for a message: as it is when it is text that code
// page 437 can show, else each byte as its glyph, so that no control
// character reaches the terminal.
std::string Shown(std::string_view name) {
  return Utf8ToCp437(name) ? std::string(name) : Cp437ToUtf8(name);
}

// The fields of a row's columns, each once, the record's among them.
class Columns {
 public:
  explicit Columns(std::string place) : place_(std::move(place)) {}

  std::optional<std::string> Add(std::string_view name) {
    const NamedField* field = FindField(name);
    if (field == nullptr) return place_ + ": unknown column '" + Shown(name) + "'";
    // Compares the fields found, not the names as written, so two names that lead to the same
    // field count as a repeat.
    if (std::ranges::find(fields_, field) != fields_.end()) {
      return place_ + ": column " + std::string(field->name) + " given twice";
    }
    fields_.push_back(field);
    return std::nullopt;
  }
  std::optional<std::string> CheckRecord() const {
    if (std::ranges::find(fields_, FindField("record")) != fields_.end()) return std::nullopt;
    return place_ + ": no record column (rows are matched by it)";
  }
  // In the order they were added: FromCsv relies on it to pair values with columns by index,
  // FromJson to take the newest.
  const std::vector<const NamedField*>& Fields() const { return fields_; }

 private:
  std::string place_;
  std::vector<const NamedField*> fields_;
};

std::optional<std::string> AddCell(ImportRow& row, const NamedField* field,
                                   std::string_view value) {
  std::optional<std::string> cp437 = Utf8ToCp437(value);
  if (!cp437) {
    return row.place + ", column " + std::string(field->name) +
           ": a control character, a character that code page 437 lacks, or no UTF-8";
  }
  row.cells.push_back({field, std::move(*cp437)});
  return std::nullopt;
}

ImportRead FromCsv(const CsvRead& csv) {
  ImportRead read;
  if ((read.error = csv.error)) return read;
  if (csv.records.empty()) {
    read.error = "no header row naming the columns";
    return read;
  }
  const CsvRecord& header = csv.records.front();
  // One set of columns serves the whole file, so names are checked once, at the header, and errors
  // in them carry its line.
  Columns columns("line " + std::to_string(header.line));
  for (const std::string& name : header.fields) {
    if ((read.error = columns.Add(name))) return read;
  }
  if ((read.error = columns.CheckRecord())) return read;
  // Starting at the second record is valid because an empty list has returned above; a header
  // alone gives no rows and no error.
  for (auto record = csv.records.begin() + 1; record != csv.records.end(); ++record) {
    ImportRow& row = read.rows.emplace_back();
    row.place = "line " + std::to_string(record->line);
    for (std::size_t i = 0; i < record->fields.size(); ++i) {
      if ((read.error = AddCell(row, columns.Fields()[i], record->fields[i]))) return read;
    }
  }
  return read;
}

ImportRead FromJson(const JsonRead& json) {
  ImportRead read;
  if ((read.error = json.error)) return read;
  for (const JsonRow& object : json.rows) {
    ImportRow& row = read.rows.emplace_back();
    row.place = object.place;
    // Every object gets its own columns, so objects may differ in which fields they give and in
    // what order.
    Columns columns(object.place);
    for (const auto& [name, value] : object.members) {
      if ((read.error = columns.Add(name))) return read;
      if ((read.error = AddCell(row, columns.Fields().back(), value))) return read;
    }
    // Checked after the members, since record may stand anywhere in the object.
    if ((read.error = columns.CheckRecord())) return read;
  }
  return read;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

}  // namespace

ImportFormat ImportFormatOf(std::string_view text) {
  text = WithoutByteOrderMark(text);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // Text that is empty or all blanks has no first character to go by and counts as CSV.
  if (first != std::string_view::npos && (text[first] == '[' || text[first] == '{')) {
    return ImportFormat::kJson;
  }
  return ImportFormat::kCsv;
}

ImportRead ReadImportRows(std::string_view text, ImportFormat format) {
  // ImportFormatOf strips the mark only from its own view, so it must be dropped here too, or it
  // would reach the parser.
  text = WithoutByteOrderMark(text);
  return format == ImportFormat::kCsv ? FromCsv(ReadCsv(text)) : FromJson(ReadJsonRows(text));
}

}  // namespace tev
