#pragma once
// Every field of a user record under the one name that scripts, exports,
// imports and filters give it, with its text form and the check of a new
// value. A field reads and writes the record only through the layout's
// table, and a value whose text form did not change is never written back.
//
// Texts here are CP437, as everywhere inside the program; the outputs turn
// them into UTF-8 and the inputs turn UTF-8 into CP437 (platform/cp437.h).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "userfile/user_record.h"

namespace tev {

// How a field's value is written and compared.
enum class FieldKind {
  kText,        // stored text up to its NUL, trailing blanks dropped; compared case ignored
  kNumber,      // a whole number
  kHundredths,  // a whole number of hundredths, written "12.34"
  kDate,        // YYYY-MM-DD, empty for no date
  kTime,        // HH:MM:SS
  kChoice,      // one of a list of names ("normal", "deleted", …), or its number
  kFlags,       // the record screen's labels of the flags it shows "Y"
  kKeys,        // the characters of the keys set, "1"-"8" then "A"-"X"
  kYesNo,       // "yes" or "no"
};

// What the BBS's configuration names: classes for levels, and the
// languages, protocols and archivers by their numbers.
struct ValueNames {
  struct Class {
    std::string name;  // without the blanks that pad it
    std::uint16_t level = 0;
    std::uint16_t oldLevel = 0;
  };
  std::vector<Class> classes;
  std::vector<std::string> languages, protocols, archivers;  // by stored number
};

// The description of one user: three lines of 55 characters, as the
// record screen shows them.
using DescriptionLines = std::array<std::string, 3>;
inline constexpr std::size_t kDescriptionLineWidth = 55;
// The lines of a stored description text, and the text stored for lines.
DescriptionLines SplitDescription(std::string_view text);
std::string JoinDescription(const DescriptionLines& lines);

// What a field may need beyond the record.
struct FieldContext {
  const ValueNames* names = nullptr;
  std::int64_t today = 0;  // DayNumber of today, for days_since_call and relative dates
  // The one-based number of the record at hand, as the export counts it:
  // set by the caller for each record it reads.
  std::int64_t record = 0;
  // The user's description text, for the description fields; nothing when
  // the descriptions are not at hand.
  std::function<std::string(RecordView)> description;
};

// A value to compare: numbers, dates (as day numbers, no date below every
// date), times (seconds), choices (their numbers), flags and keys (bit
// sets); or a text.
struct FieldValue {
  std::int64_t number = 0;
  std::string text;  // kText only: CP437
  bool operator==(const FieldValue&) const = default;
};

// A change of one user: the record, and the description lines when a
// description field was set.
struct UserChange {
  UserRecord record;
  std::optional<DescriptionLines> description;
};

// A bad value: the message names the field, the value and what it takes.
struct FieldError {
  std::string message;
};

struct NamedField;

// The bit of a record field in a set of fields.
constexpr std::uint64_t FieldBit(UserField field) {
  return std::uint64_t{1} << static_cast<unsigned>(field);
}
static_assert(kUserFieldCount <= 64, "a set of fields is one word");

// How a kind of field reads, writes and compares its values; many fields
// share one form, each with its own stored field.
struct FieldForm {
  FieldValue (*value)(const NamedField&, RecordView, const FieldContext&);
  std::string (*text)(const NamedField&, RecordView, const FieldContext&);
  // Nothing for a field that cannot be set.
  std::optional<FieldError> (*set)(const NamedField&, std::string_view, UserChange&,
                                   const FieldContext&);
  std::optional<FieldValue> (*literal)(const NamedField&, std::string_view, const FieldContext&);
};

struct NamedField {
  std::string_view name;
  FieldKind kind;
  UserField stored;  // the record field the form reads (a date's stamp, a flag's word, …)
  const FieldForm* form;
  std::string_view help;  // what the field holds, for --help and the man page
  bool needsDescription = false;
  // The record fields beside `stored` that the text form reads, a bit
  // (FieldBit) each: a change that leaves them and `stored` as they were
  // leaves the text as it was.
  std::uint64_t alsoReads = 0;
  // The value counts from today: a file written on another day holds
  // another value for a record that has not changed.
  bool countsFromToday = false;

  bool Settable() const { return form->set != nullptr; }
  FieldValue Value(RecordView user, const FieldContext& context) const {
    return form->value(*this, user, context);
  }
  // The export's form of the value, CP437.
  std::string Text(RecordView user, const FieldContext& context) const {
    return form->text(*this, user, context);
  }
  // A value typed in a filter (CP437) for comparing with Value: nothing
  // when the field takes no such value.
  std::optional<FieldValue> Literal(std::string_view text, const FieldContext& context) const {
    return form->literal(*this, text, context);
  }
};

// Sets the field to the value given in its text form (CP437) on the
// change. A value whose text is the field's text now changes nothing, so
// that no stored value is rewritten through its text form; a bad value, or
// a field that cannot be set, leaves the change as it was.
std::optional<FieldError> SetField(const NamedField& field, std::string_view value,
                                   UserChange& change, const FieldContext& context);

// Every field, in the order `show` lists them.
std::span<const NamedField> NamedFields();
// The field of the name, case ignored; nullptr for none.
const NamedField* FindField(std::string_view name);
// The fields of a comma-separated list, or the error naming the unknown one.
std::optional<std::vector<const NamedField*>> FieldList(std::string_view names, std::string& error);

// The columns of the export.
std::span<const NamedField* const> ExportFields();

}  // namespace tev
