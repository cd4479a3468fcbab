#include "userfile/change_lines.h"

#include <algorithm>
#include <bitset>

#include "platform/text.h"
#include "userfile/changed_ranges.h"

namespace tev {
namespace {

std::size_t Index(UserField field) {
  return static_cast<std::size_t>(field);
}

// From one differing byte to the next, a field at a time: most bytes of a
// changed record are as they were.
std::bitset<kUserFieldCount> ChangedFields(RecordView before, RecordView after) {
  std::bitset<kUserFieldCount> changed;
  const auto& fields = before.layout().fields;
  const std::size_t size = before.image().size();
  for (std::size_t at = FirstDifference(before.image(), after.image(), 0); at < size;
       at = FirstDifference(before.image(), after.image(), at)) {
    const auto holder = std::ranges::find_if(fields, [&](const FieldPlace& place) {
      return at >= place.offset && at < place.offset + place.width;
    });
    if (holder == fields.end()) {
      ++at;  // a byte no field names, which no text shows
      continue;
    }
    changed.set(Index(holder->field));
    at = holder->offset + holder->width;
  }
  return changed;
}

bool ReadsAny(const NamedField& field, const std::bitset<kUserFieldCount>& changed) {
  if (changed[Index(field.stored)]) return true;
  return std::ranges::any_of(field.alsoReads, [&](const std::optional<UserField>& also) {
    return also && changed[Index(*also)];
  });
}

// The contexts of both sides with their description texts read once: the
// one before from the context, the one after from the change's lines.
struct SideContexts {
  FieldContext before, after;
};

SideContexts DescriptionContexts(RecordView before, const UserChange& change,
                                 const FieldContext& context) {
  SideContexts sides{context, context};
  const std::string old_text = context.description ? context.description(before) : "";
  const std::string new_text = JoinDescription(*change.description);
  sides.before.description = [old_text](RecordView) { return old_text; };
  sides.after.description = [new_text](RecordView) { return new_text; };
  return sides;
}

}  // namespace

std::vector<FieldChangeLine> ChangeLines(RecordView before, const UserChange& change,
                                         const FieldContext& context) {
  const RecordView after = change.record.view();
  const std::bitset<kUserFieldCount> changed = ChangedFields(before, after);
  std::vector<FieldChangeLine> lines;
  if (changed.none() && !change.description) return lines;
  std::optional<SideContexts> sides;
  if (change.description) sides = DescriptionContexts(before, change, context);
  std::string name;
  for (const NamedField& field : NamedFields()) {
    std::string old_text, new_text;
    if (field.needsDescription) {
      if (!sides) continue;
      old_text = field.Text(before, sides->before);
      new_text = field.Text(after, sides->after);
    } else if (ReadsAny(field, changed)) {
      old_text = field.Text(before, context);
      new_text = field.Text(after, context);
    }
    if (old_text == new_text) continue;
    if (lines.empty()) name = TrimRight(UpToNul(before.Text(UserField::userName)));
    lines.push_back(
        {context.record, name, std::string(field.name), std::move(old_text), std::move(new_text)});
  }
  return lines;
}

}  // namespace tev
