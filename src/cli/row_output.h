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

// The fields' texts of one user (CP437), in the fields' order, into the
// cells (one for each field, reused from row to row).
void ReadCells(std::span<const NamedField* const> fields, RecordView user,
               const FieldContext& context, std::vector<std::string>& cells);

class RowWriter {
 public:
  // CSV's header row and JSON's opening go out at once.
  RowWriter(std::span<const NamedField* const> fields, RowFormat format, ResultOutput& output);

  // One user's cells (ReadCells), one for each field.
  void Add(std::span<const std::string> cells);
  // A table once every row is in, aligned (the header of field names
  // first; a column as wide as its widest value, numbers to the right;
  // two blanks between columns and none at a line's end), or the end of
  // the JSON array; then the output is finished.
  void Finish();

 private:
  // Room for the bytes at the end of what is not yet written: the cursor,
  // which Used moves on.
  char* Room(std::size_t bytes);
  void Used(char* end) { used_ = static_cast<std::size_t>(end - pending_.data()); }
  void Flush(bool whole);
  void AddLine(std::span<const std::string_view> cells);

  std::span<const NamedField* const> fields_;
  RowFormat format_;
  ResultOutput& output_;
  // The UTF-8 not yet written, in a buffer with room behind it, so that a
  // row is written at a cursor without growing a string piece by piece.
  std::vector<char> pending_;
  std::size_t used_ = 0;
  std::size_t rows_ = 0;
  // A table's cells until Finish: all rows' texts back to back, where each
  // cell ends, and each column's width.
  std::string cells_;
  std::vector<std::size_t> ends_;
  std::vector<std::size_t> widths_;
};

// One user's every field: "field  value" lines (the values in a column), or
// one JSON object on a line of its own.
std::string UserFieldsText(std::span<const NamedField* const> fields,
                           const std::vector<std::string>& cells, RowFormat format);

}  // namespace tev
