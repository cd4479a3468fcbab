#include "cli/row_output.h"

#include <algorithm>
#include <cassert>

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

void AppendJsonValue(std::string& out, const NamedField& field, const std::string& cell) {
  if (IsNumber(field.kind)) {
    out += cell;
  } else if (field.kind == FieldKind::kYesNo) {
    out += cell == "yes" ? "true" : "false";
  } else if (field.kind == FieldKind::kDate && cell.empty()) {
    out += "null";
  } else {
    AppendJsonField(out, cell);
  }
}

void AppendJsonObject(std::string& out, std::span<const NamedField* const> fields,
                      const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    out += i == 0 ? "{\"" : ",\"";
    out += fields[i]->name;
    out += "\":";
    AppendJsonValue(out, *fields[i], cells[i]);
  }
  out += '}';
}

void AppendCsvRow(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ',';
    AppendCsvField(out, cells[i]);
  }
  out += '\n';
}

// The line of a table, CP437 padded to the widths, as UTF-8 without the
// blanks at its end.
void AppendTableLine(std::string& out, std::span<const NamedField* const> fields,
                     const std::vector<std::string>& cells,
                     const std::vector<std::size_t>& widths) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += kColumnGap;
    const std::string blanks(widths[i] - cells[i].size(), ' ');
    line += IsNumber(fields[i]->kind) ? blanks + cells[i] : cells[i] + blanks;
  }
  out += Cp437ToUtf8(TrimRight(line));
  out += '\n';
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

std::vector<std::string> CellsOf(std::span<const NamedField* const> fields, RecordView user,
                                 const FieldContext& context) {
  std::vector<std::string> cells;
  cells.reserve(fields.size());
  for (const NamedField* field : fields) cells.push_back(field->Text(user, context));
  return cells;
}

RowWriter::RowWriter(std::span<const NamedField* const> fields, RowFormat format,
                     ResultOutput& output)
    : fields_(fields), format_(format), output_(output) {
  if (format_ == RowFormat::kCsv) AppendCsvRow(pending_, Names(fields_));
  if (format_ == RowFormat::kJson) pending_ += "[\n";
}

void RowWriter::Add(std::vector<std::string> cells) {
  assert(cells.size() == fields_.size());
  switch (format_) {
    case RowFormat::kTable:
      table_.push_back(std::move(cells));
      return;
    case RowFormat::kCsv:
      AppendCsvRow(pending_, cells);
      break;
    case RowFormat::kJson:
      if (rows_ > 0) pending_ += ",\n";
      AppendJsonObject(pending_, fields_, cells);
      break;
  }
  ++rows_;
  Flush(false);
}

void RowWriter::Finish() {
  if (format_ == RowFormat::kJson) pending_ += rows_ > 0 ? "\n]\n" : "]\n";
  if (format_ == RowFormat::kTable) {
    const std::vector<std::string> header = Names(fields_);
    std::vector<std::size_t> widths(fields_.size());
    for (std::size_t i = 0; i < widths.size(); ++i) {
      widths[i] = header[i].size();
      for (const auto& row : table_) widths[i] = std::max(widths[i], row[i].size());
    }
    AppendTableLine(pending_, fields_, header, widths);
    for (const auto& row : table_) {
      AppendTableLine(pending_, fields_, row, widths);
      Flush(false);
    }
  }
  Flush(true);
  output_.Finish();
}

void RowWriter::Flush(bool whole) {
  if (pending_.empty() || (!whole && pending_.size() < kFlushSize)) return;
  output_.Write(pending_);
  pending_.clear();
}

std::string UserFieldsText(std::span<const NamedField* const> fields,
                           const std::vector<std::string>& cells, RowFormat format) {
  std::string text;
  if (format == RowFormat::kJson) {
    AppendJsonObject(text, fields, cells);
    return text + "\n";
  }
  std::size_t width = 0;
  for (const NamedField* field : fields) width = std::max(width, field->name.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string line = FitText(fields[i]->name, width) + std::string(kColumnGap) + cells[i];
    text += Cp437ToUtf8(TrimRight(line)) + "\n";
  }
  return text;
}

}  // namespace tev
