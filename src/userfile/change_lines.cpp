/*
 * Works out which named fields of a user read differently after a change. A byte comparison first
 * yields a bit set of the changed record fields; Readers turns that set into the named fields
 * worth formatting, and a line is made where the old and new texts differ. Fields that need the
 * description take a separate path, because their text comes from outside the record bytes.
 */
#include "userfile/change_lines.h"

#include <algorithm>

#include "platform/text.h"
#include "userfile/changed_ranges.h"

namespace tev {
namespace {

// From one differing byte to the next, a field at a time: most bytes of a
// changed record are as they were.
std::uint64_t ChangedFields(RecordView before, RecordView after) {
  std::uint64_t changed = 0;
  const auto& fields = before.layout().fields;
  const std::size_t size = before.image().size();
  // Both records must share a layout, as the one from `before` serves for both. FirstDifference
  // returns the size when nothing more differs, which ends the loop.
  for (std::size_t at = FirstDifference(before.image(), after.image(), 0); at < size;
       at = FirstDifference(before.image(), after.image(), at)) {
    const auto holder = std::ranges::find_if(fields, [&](const FieldPlace& place) {
      return at >= place.offset && at < place.offset + place.width;
    });
    if (holder == fields.end()) {
      ++at;  // a byte no field names, which no text shows
      continue;
    }
    changed |= FieldBit(holder->field);
    // Skips the rest of the field: with a field at offset 10 of width 4, a difference at 11 sets
    // its bit and the search resumes at 14.
    at = holder->offset + holder->width;
  }
  return changed;
}

bool ReadsAny(const NamedField& field, std::uint64_t changed) {
  return ((FieldBit(field.stored) | field.alsoReads) & changed) != 0;
}

// The description lines: the text before read once from the context, the
// text after from the change's lines.
void AddDescriptionLines(RecordView before, const UserChange& change, const FieldContext& context,
                         std::vector<FieldChangeLine>& lines) {
  // Copies, so the caller's context keeps its own description function. The functions set below
  // refer to local strings, so these copies must not outlive this call.
  FieldContext old_side = context, new_side = context;
  const std::string old_text = context.description ? context.description(before) : "";
  const std::string new_text = JoinDescription(*change.description);
  old_side.description = [&old_text](RecordView) { return old_text; };
  new_side.description = [&new_text](RecordView) { return new_text; };
  const std::string name = TrimRight(UpToNul(before.Text(UserField::userName)));
  for (const NamedField& field : NamedFields()) {
    // Readers leaves out exactly these fields, so no field is reported by both paths.
    if (!field.needsDescription) continue;
    std::string old_line = field.Text(before, old_side);
    std::string new_line = field.Text(change.record.view(), new_side);
    if (old_line == new_line) continue;
    lines.push_back({context.record, name, field.name, std::move(old_line), std::move(new_line)});
  }
}

}  // namespace

std::vector<FieldChangeLine> ChangeLineFinder::Lines(RecordView before, const UserChange& change,
                                                     const FieldContext& context) {
  const RecordView after = change.record.view();
  std::vector<FieldChangeLine> lines;
  if (const std::uint64_t changed = ChangedFields(before, after); changed != 0) {
    std::string name;
    for (const NamedField* field : Readers(changed)) {
      std::string old_text = field->Text(before, context);
      std::string new_text = field->Text(after, context);
      // Changed bytes need not change the text, for instance when they lie behind a NUL that ends
      // it.
      if (old_text == new_text) continue;
      // The name is fetched for the first line and reused for the rest, so a user without visible
      // changes costs no name lookup.
      if (lines.empty()) name = TrimRight(UpToNul(before.Text(UserField::userName)));
      lines.push_back(
          {context.record, name, field->name, std::move(old_text), std::move(new_text)});
    }
  }
  if (change.description) AddDescriptionLines(before, change, context, lines);
  return lines;
}

// The reference points into readers_, and a later call that adds a set may move the entries, so
// use it up before calling again, as Lines does.
const std::vector<const NamedField*>& ChangeLineFinder::Readers(std::uint64_t changed) {
  for (const auto& [fields, readers] : readers_) {
    if (fields == changed) return readers;
  }
  std::vector<const NamedField*> readers;
  for (const NamedField& field : NamedFields()) {
    // Tested in table order, which gives the lines their order.
    if (!field.needsDescription && ReadsAny(field, changed)) readers.push_back(&field);
  }
  return readers_.emplace_back(changed, std::move(readers)).second;
}

}  // namespace tev
