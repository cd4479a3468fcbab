#pragma once
// A reader of comma-separated values as RFC 4180 writes them: fields in
// double quotes may hold commas, line ends and quotes (doubled), lines end
// in CR LF or LF, and every record has as many fields as the first, the
// header. Bytes are taken as they are: the reader knows no encoding.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tev {

struct CsvRecord {
  std::size_t line = 0;             // the line it starts on, from 1
  std::vector<std::string> fields;  // without their quotes
};

struct CsvRead {
  std::vector<CsvRecord> records;  // the header first
  // Why the text is no CSV, naming the line ("line 4: ..."); nothing when
  // it is.
  std::optional<std::string> error;
};

// The records of the text. Empty lines between records are skipped.
CsvRead ReadCsv(std::string_view text);

}  // namespace tev
