/*
 * Ties import rows to user records, then turns a row's differing cells into a change.
 * MatchImportRows comes first and takes all rows: it checks their record numbers, moves each row
 * into a target, sorts the targets and refuses a record named twice. ApplyImportRow then handles
 * one target at a time, comparing its cells with a copy of the record taken before the first one
 * is set. Both stop at the first problem and return it as a value, leaving the printing to the
 * caller.
 */
#include "cli/import_check.h"

#include <algorithm>
#include <charconv>

#include "platform/text.h"

namespace tev {
namespace {

ImportProblem BadInput(const std::string& place, std::string what) {
  return {ImportProblemKind::kBadInput, place + ": " + std::move(what)};
}

// The one-based record number of a row's record column: digits only.
std::optional<std::int64_t> RecordNumber(const std::string& text) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars accepts a leading minus, stops without an error at a character that is no digit,
  // and reports overflow; so "-3", "12x" and a number too big for 64 bits each need a test of
  // their own.
  if (text.empty() || text[0] == '-' || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return number;
}

std::optional<ImportProblem> Match(ImportRow& row, std::int64_t record_count,
                                   ImportTarget& target) {
  const auto cell = std::ranges::find(row.cells, FindField("record"), &ImportCell::field);
  if (cell == row.cells.end()) return BadInput(row.place, "no record column");
  const std::string& text = cell->value;
  const std::optional<std::int64_t> number = RecordNumber(text);
  if (!number || *number < 1) {
    return BadInput(row.place,
                    "bad value for record: '" + Cp437ToUtf8(text) + "' (a record number from 1)");
  }
  if (*number > record_count) {
    return ImportProblem{ImportProblemKind::kMismatch,
                         row.place + ": no record " + std::to_string(*number) +
                             " in the user file, which holds " + std::to_string(record_count) +
                             ": the file does not match the user file"};
  }
  // The number is from 1 to record_count here, so record 1 becomes index 0. The row is emptied
  // only now, since the messages above still need its place.
  target = {std::move(row.place), static_cast<std::int32_t>(*number - 1), std::move(row.cells)};
  return std::nullopt;
}

std::string RecordPlace(const ImportTarget& row) {
  return row.place + ": record " + std::to_string(row.record + 1);
}

// A row without a name column passes. The name is read from the change, so this has to run before
// any cell is set.
std::optional<ImportProblem> CheckName(const ImportTarget& row, const UserChange& change,
                                       const FieldContext& context) {
  const auto cell = std::ranges::find(row.cells, FindField("name"), &ImportCell::field);
  if (cell == row.cells.end()) return std::nullopt;
  const std::string held = cell->field->Text(change.record.view(), context);
  if (LowerCase(held) == LowerCase(cell->value)) return std::nullopt;
  return ImportProblem{ImportProblemKind::kMismatch,
                       RecordPlace(row) + " holds '" + Cp437ToUtf8(held) + "', not '" +
                           Cp437ToUtf8(cell->value) + "': the file does not match the user file"};
}

// Whether setting the cell again would change the change: a later column
// changed what it set.
bool Undone(const ImportCell& cell, const UserChange& change, const FieldContext& context) {
  // Works on a copy, so the real change stays as it is. If one cell set a level to 50 and a later
  // one put 20 into the same bytes, setting 50 again alters the copy, and the two cells contradict
  // each other.
  UserChange again = change;
  SetField(*cell.field, cell.value, again, context);
  return again.record != change.record || again.description != change.description;
}

}  // namespace

ImportTargets MatchImportRows(std::vector<ImportRow> rows, std::int64_t record_count) {
  ImportTargets targets;
  targets.rows.resize(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // On a problem the targets are left unsorted and partly blank, so problem must be looked at
    // before rows.
    if ((targets.problem = Match(rows[i], record_count, targets.rows[i]))) return targets;
  }
  // Equal records become neighbours and, the sort being stable, keep their order in the file: the
  // message blames the later row and names the earlier one.
  std::ranges::stable_sort(targets.rows, {}, &ImportTarget::record);
  const auto twice = std::ranges::adjacent_find(targets.rows, {}, &ImportTarget::record);
  if (twice != targets.rows.end()) {
    targets.problem = BadInput((twice + 1)->place, "record " + std::to_string(twice->record + 1) +
                                                       " again (" + twice->place + " has it too)");
  }
  return targets;
}

std::optional<ImportProblem> ApplyImportRow(const ImportTarget& row, UserChange& change,
                                            const FieldContext& context) {
  if (std::optional<ImportProblem> mismatch = CheckName(row, change, context)) return mismatch;
  const UserRecord held = change.record;
  const NamedField* const record = FindField("record");
  std::vector<const ImportCell*> set;
  for (const ImportCell& cell : row.cells) {
    // An export of an earlier day counted its days from that day.
    if (cell.field == record || cell.field->countsFromToday) continue;
    if (cell.field->Text(held.view(), context) == cell.value) continue;
    // Tested only after the comparison above, so a read-only column that repeats the record's
    // value passes.
    if (!cell.field->Settable()) {
      return BadInput(RecordPlace(row), std::string(cell.field->name) + " cannot be set");
    }
    if (std::optional<FieldError> error = SetField(*cell.field, cell.value, change, context)) {
      return BadInput(RecordPlace(row), error->message);
    }
    // Each new value is tried against all those set before it, as it may overwrite the bytes of
    // any of them.
    for (const ImportCell* earlier : set) {
      if (Undone(*earlier, change, context)) {
        return BadInput(RecordPlace(row), std::string(cell.field->name) + " '" +
                                              Cp437ToUtf8(cell.value) + "' contradicts " +
                                              std::string(earlier->field->name) + " '" +
                                              Cp437ToUtf8(earlier->value) + "'");
      }
    }
    set.push_back(&cell);
  }
  return std::nullopt;
}

}  // namespace tev
