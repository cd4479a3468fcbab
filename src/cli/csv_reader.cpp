/*
 * Reads the text in one pass with a cursor that only moves forward. ReadCsv asks for records,
 * Record collects fields, and Field hands over to QuotedField at an opening quote. Position and
 * line number are shared by these steps, so each must leave the cursor exactly where the next
 * begins. Errors are returned as text, and the first one ends the reading.
 */
#include "cli/csv_reader.h"

namespace tev {
namespace {

std::string OnLine(std::size_t line, std::string_view what) {
  return "line " + std::to_string(line) + ": " + std::string(what);
}

class CsvScanner {
 public:
  explicit CsvScanner(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ == text_.size(); }
  std::size_t Line() const { return line_; }

  // A line holding only blanks is not empty: it is read as a record of one field.
  void SkipEmptyLines() {
    while (AtLineEnd()) SkipLineEnd();
  }

  // The next record, from a place that is not the end.
  std::optional<std::string> Record(CsvRecord& record) {
    // Taken before the fields are read, since a quoted field may run over several lines.
    record.line = line_;
    while (true) {
      // The field is added before it is read, so "a," gives two fields, the second empty, even at
      // the end of the text.
      std::string& field = record.fields.emplace_back();
      if (std::optional<std::string> error = Field(field)) return error;
      if (AtEnd()) return std::nullopt;
      if (AtLineEnd()) {
        SkipLineEnd();
        return std::nullopt;
      }
      ++at_;  // the comma
    }
  }

 private:
  bool AtLineEnd() const {
    if (AtEnd()) return false;
    if (text_[at_] == '\n') return true;
    // A CR without an LF behind it is no line end and stays in the field.
    return text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n';
  }
  // Call only when AtLineEnd() holds: a '\r' is then sure to have its '\n' behind it.
  void SkipLineEnd() {
    at_ += text_[at_] == '\r' ? 2 : 1;
    ++line_;
  }
  // Where a field may end: a comma, a line end or the end of the text.
  bool AtFieldEnd() const { return AtEnd() || text_[at_] == ',' || AtLineEnd(); }

  std::optional<std::string> Field(std::string& field) {
    if (!AtEnd() && text_[at_] == '"') return QuotedField(field);
    for (; !AtFieldEnd(); ++at_) {
      if (text_[at_] == '"') {
        return OnLine(line_, "a quote inside a field that does not start with one");
      }
      field += text_[at_];
    }
    return std::nullopt;
  }

  std::optional<std::string> QuotedField(std::string& field) {
    // Kept for the error: an unclosed quote is noticed only at the end of the text, perhaps many
    // lines on.
    const std::size_t opened = line_;
    ++at_;
    while (true) {
      if (AtEnd()) return OnLine(opened, "a quoted field is not closed");
      const char c = text_[at_++];
      if (c == '"') {
        if (AtEnd() || text_[at_] != '"') break;
        ++at_;  // a doubled quote stands for one
      } else if (c == '\n') {
        ++line_;
      }
      field += c;
    }
    if (!AtFieldEnd()) return OnLine(line_, "text after the closing quote of a field");
    return std::nullopt;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
};

}  // namespace

CsvRead ReadCsv(std::string_view text) {
  CsvRead read;
  CsvScanner scanner(text);
  for (scanner.SkipEmptyLines(); !scanner.AtEnd(); scanner.SkipEmptyLines()) {
    CsvRecord& record = read.records.emplace_back();
    // On an error the records so far stay in the result, the broken one included, so look at the
    // error first.
    if ((read.error = scanner.Record(record))) return read;
    // The first record is compared with itself and so passes.
    const std::size_t header = read.records.front().fields.size();
    if (record.fields.size() != header) {
      read.error =
          OnLine(record.line, std::to_string(record.fields.size()) +
                                  " fields where the header has " + std::to_string(header));
      return read;
    }
  }
  return read;
}

}  // namespace tev
