#pragma once
// What the rows of an import file ask of the user file, checked before
// anything is written: each row names a record of the file, once; a name
// given is the one the record holds (case ignored), or the file no longer
// matches the user file; a read-only column holds the record's own value;
// every other value is one its field takes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/import_rows.h"

namespace tev {

enum class ImportProblemKind {
  kBadInput,  // a value the field does not take, a read-only column changed, a record twice
  kMismatch,  // a record the user file does not have, or a name it does not hold there
};

struct ImportProblem {
  ImportProblemKind kind;
  std::string message;  // naming the row's place and record, UTF-8
};

// A row and the record it belongs to.
struct ImportTarget {
  std::string place;
  std::int32_t record = 0;  // zero-based, as the file holds them
  std::vector<ImportCell> cells;
};

struct ImportTargets {
  std::vector<ImportTarget> rows;  // in record order
  std::optional<ImportProblem> problem;
};

// The rows matched to the records of a user file of `record_count` records.
ImportTargets MatchImportRows(std::vector<ImportRow> rows, std::int64_t record_count);

// Makes the row's change on the record as the file holds it (context.record
// its one-based number). Only columns whose value differs from the record's
// are set, so that a column left as it was never undoes another that
// changed the same bytes (a level and its class); two changed columns that
// contradict each other are refused.
std::optional<ImportProblem> ApplyImportRow(const ImportTarget& row, UserChange& change,
                                            const FieldContext& context);

}  // namespace tev
