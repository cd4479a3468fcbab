#pragma once
// Users' values of chosen fields as rows: a table for a terminal, CSV or
// JSON for scripts, all UTF-8 with every CP437 byte as its glyph. CSV and
// JSON take the export's shape: RFC 4180 with a header row and LF line
// ends; one array with one object a line. In JSON, numbers are numbers,
// yes/no fields true and false, an empty date null, everything else a
// string.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/result_output.h"
#include "userfile/user_fields.h"

namespace tev {

enum class RowFormat { kTable, kCsv, kJson };

// The format of its name ("table", "csv", "json"), case ignored.
std::optional<RowFormat> RowFormatNamed(std::string_view name);

// The fields' texts of one user (CP437), in the fields' order.
std::vector<std::string> CellsOf(std::span<const NamedField* const> fields, RecordView user,
                                 const FieldContext& context);

class RowWriter {
 public:
  // CSV's header row and JSON's opening go out at once.
  RowWriter(std::span<const NamedField* const> fields, RowFormat format, ResultOutput& output);

  // One user's cells (CellsOf), one for each field.
  void Add(std::vector<std::string> cells);
  // A table once every row is in, aligned (the header of field names
  // first; a column as wide as its widest value, numbers to the right;
  // two blanks between columns and none at a line's end), or the end of
  // the JSON array; then the output is finished.
  void Finish();

 private:
  void Flush(bool whole);

  std::span<const NamedField* const> fields_;
  RowFormat format_;
  ResultOutput& output_;
  std::string pending_;                          // UTF-8, not yet written
  std::vector<std::vector<std::string>> table_;  // a table's rows, until Finish
  std::size_t rows_ = 0;
};

// One user's every field: "field  value" lines (the values in a column), or
// one JSON object on a line of its own.
std::string UserFieldsText(std::span<const NamedField* const> fields,
                           const std::vector<std::string>& cells, RowFormat format);

}  // namespace tev
