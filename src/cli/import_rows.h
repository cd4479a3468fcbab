#pragma once
// The rows of an import file, in the export's shape: CSV with a header row,
// or JSON (an array of objects, or JSON Lines). Each row gives some of the
// named fields (userfile/user_fields.h) a value in its text form, CP437,
// and always the record it belongs to.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "userfile/user_fields.h"

namespace tev {

enum class ImportFormat { kCsv, kJson };

// JSON when the first byte that is no blank or line end is '[' or '{'.
ImportFormat ImportFormatOf(std::string_view text);

struct ImportCell {
  const NamedField* field = nullptr;
  std::string value;  // the field's text form, CP437
};

struct ImportRow {
  std::string place;              // where it stands in the file: "line 3", "array index 2"
  std::vector<ImportCell> cells;  // the record's among them
};

struct ImportRead {
  std::vector<ImportRow> rows;
  // Why the text is not import rows (not CSV or JSON, a column that names
  // no field or is given twice, no record column, a value that is not
  // UTF-8 or has no CP437 form), naming the line or array index and the
  // column, in UTF-8; nothing when it is.
  std::optional<std::string> error;
};

// The rows of a UTF-8 text (a byte order mark in front is skipped).
ImportRead ReadImportRows(std::string_view text, ImportFormat format);

}  // namespace tev
