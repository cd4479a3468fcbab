// The rows of an import file, read as CSV and as JSON: any text is read as
// rows or refused, every row read gives its record and no field twice, and
// CSV records written back, every field quoted, read back the same.
#include "cli/import_rows.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "cli/csv_reader.h"

using namespace tev;

namespace {

std::string Quoted(const std::vector<CsvRecord>& records) {
  std::string text;
  for (const CsvRecord& record : records) {
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
      if (i > 0) text += ',';
      text += '"';
      for (char c : record.fields[i]) text += c == '"' ? "\"\"" : std::string(1, c);
      text += '"';
    }
    text += '\n';
  }
  return text;
}

void CheckRows(const ImportRead& read) {
  if (read.error) return;
  for (const ImportRow& row : read.rows) {
    if (std::ranges::count(row.cells, FindField("record"), &ImportCell::field) != 1) std::abort();
    for (const ImportCell& cell : row.cells) {
      if (std::ranges::count(row.cells, cell.field, &ImportCell::field) != 1) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckRows(ReadImportRows(text, ImportFormat::kCsv));
  CheckRows(ReadImportRows(text, ImportFormat::kJson));
  const CsvRead csv = ReadCsv(text);
  if (csv.error) return 0;
  const CsvRead again = ReadCsv(Quoted(csv.records));
  if (again.error || again.records.size() != csv.records.size()) std::abort();
  for (std::size_t i = 0; i < csv.records.size(); ++i) {
    if (again.records[i].fields != csv.records[i].fields) std::abort();
  }
  return 0;
}
