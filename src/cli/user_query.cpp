/*
 * Lists users as rows of chosen fields, filtered and sorted on request. SortKeysOf and
 * ChosenFields read the option texts into field pointers; WriteUsers then parses the filter, loads
 * descriptions if a filter, column or sort key needs them, and walks the file through WriteRows.
 * Without a sort, rows go to the writer as they are read; with one, they are held in memory until
 * the walk ends.
 */
#include "cli/user_query.h"

#include <algorithm>
#include <variant>

#include "cli/command_filter.h"
#include "cli/field_context.h"
#include "platform/text.h"
#include "userfile/record_reader.h"
#include "userfile/user_filter.h"

namespace tev {
namespace {

// A user kept for sorting: the values of the sort keys, texts in lower case
// so that their case is ignored, and the cells to write.
struct SortedRow {
  // In the order of the query's sort keys, so index i here belongs to sort[i].
  std::vector<FieldValue> keys;
  std::vector<std::string> cells;
};

std::vector<FieldValue> KeysOf(const std::vector<SortKey>& sort, RecordView user,
                               const FieldContext& context) {
  std::vector<FieldValue> keys;
  keys.reserve(sort.size());
  for (const SortKey& key : sort) {
    FieldValue value = key.field->Value(user, context);
    // Folded once per user here, so the many comparisons of the sort need not do it again.
    if (key.field->kind == FieldKind::kText) value.text = LowerCase(value.text);
    keys.push_back(std::move(value));
  }
  return keys;
}

// Whether a sorts before b: the first key that differs decides.
bool SortsBefore(const std::vector<SortKey>& sort, const SortedRow& a, const SortedRow& b) {
  for (std::size_t i = 0; i < sort.size(); ++i) {
    const FieldValue& x = a.keys[i];
    const FieldValue& y = b.keys[i];
    const bool text = sort[i].field->kind == FieldKind::kText;
    // A field's kind says which half of the value counts: text for kText, number for the others.
    if (text ? x.text == y.text : x.number == y.number) continue;
    const bool below = text ? x.text < y.text : x.number < y.number;
    // Descending flips the answer: for levels 10 and 20, below is true, true != true is false, and
    // 20 comes first. Equal values never get here, so the flip cannot claim that both sort before
    // each other.
    return below != sort[i].descending;
  }
  // Rows equal in all keys must give false, as std::stable_sort requires; they then stay in file
  // order.
  return false;
}

std::vector<const NamedField*> FieldsOf(const std::vector<SortKey>& sort) {
  std::vector<const NamedField*> fields;
  for (const SortKey& key : sort) fields.push_back(key.field);
  return fields;
}

// Writes the users that pass the filter (every user without one), sorted
// when the query says so; how many there were.
std::int64_t WriteRows(Tev& tev, const UserQuery& query, const UserFilter* filter,
                       FieldContext& context, ResultOutput& output) {
  const RecordBuffer& rec = tev.rec;
  // Read in place from a mapping of the file, a walk over the whole file
  // costs less than a read of it.
  RecordReader reader(tev.files, tev.paths.UserFilePath, *rec.Layout, rec.Stride,
                      RecordReader::BlockFor(rec.Stride), RecordAccess::kMapped);
  RowWriter writer(query.fields, query.format, output);
  std::vector<SortedRow> sorted;
  std::vector<std::string> cells;
  std::int64_t written = 0;
  for (std::int32_t n = 0; n <= rec.LastRecord; ++n) {
    const RecordView user = reader.Read(n);
    // Set before the filter, the cells and the sort keys are evaluated, since they all take this
    // context; one-based, unlike n.
    context.record = n + 1;
    if (filter != nullptr && !filter->Matches(user, context)) continue;
    ++written;
    ReadCells(query.fields, user, context, cells);
    if (query.sort.empty()) {
      writer.Add(cells);
    } else {
      // The cells are copied because the vector is filled again for the next user.
      sorted.push_back({KeysOf(query.sort, user, context), cells});
    }
  }
  // Does nothing for an unsorted query, where the vector is still empty.
  std::stable_sort(sorted.begin(), sorted.end(), [&](const SortedRow& a, const SortedRow& b) {
    return SortsBefore(query.sort, a, b);
  });
  for (const SortedRow& row : sorted) writer.Add(row.cells);
  writer.Finish();
  return written;
}

}  // namespace

std::optional<std::vector<SortKey>> SortKeysOf(std::string_view text, std::string& error) {
  std::vector<SortKey> keys;
  while (true) {
    const std::size_t comma = text.find(',');
    // Without a comma the count is npos and the rest of the text is taken. "-level, name" gives
    // level descending, then name ascending.
    std::string name = Trim(text.substr(0, comma));
    const bool descending = name.starts_with('-');
    if (descending) name.erase(0, 1);
    const NamedField* field = FindField(name);
    if (field == nullptr) {
      // An empty name comes from an empty text, a doubled or trailing comma, or a lone "-".
      error = name.empty() ? "an empty field name in '--sort'" : "unknown field '" + name + "'";
      return std::nullopt;
    }
    keys.push_back({field, descending});
    if (comma == std::string_view::npos) return keys;
    text.remove_prefix(comma + 1);
  }
}

std::vector<const NamedField*> ChosenFields(const CommandArguments& arguments,
                                            std::string_view fallback) {
  std::string error;
  const auto fields = FieldList(arguments.Value("fields").value_or(std::string(fallback)), error);
  if (!fields) throw arguments.Mistake(error);
  return *fields;
}

ExitStatus WriteUsers(Tev& tev, const UserQuery& query, ResultOutput& output) {
  RunFieldContext run(tev);
  std::optional<UserFilter> filter;
  if (query.where) {
    filter = CommandFilter(tev, *query.where, run.context());
    if (!filter) return ExitStatus::kUsage;
  }
  // Reading the descriptions is extra work, so it is done on demand, and before WriteRows
  // evaluates the first user.
  if (NeedDescriptions(query.fields) || NeedDescriptions(FieldsOf(query.sort)) ||
      (filter && filter->NeedsDescription())) {
    run.ReadDescriptions();
  }
  const std::int64_t written =
      WriteRows(tev, query, filter ? &*filter : nullptr, run.context(), output);
  // No rows counts as nothing matched when a filter was given; an empty file listed without one is
  // still kDone.
  return filter && written == 0 ? ExitStatus::kNothingMatched : ExitStatus::kDone;
}

}  // namespace tev
