#pragma once
// What the files of the field forms share: the message of a bad value, and
// the reading and storing of texts and numbers.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "userfile/user_fields.h"

namespace tev::forms {

using Error = std::optional<FieldError>;

// "bad value for FIELD: 'VALUE' (what it takes)", the value in UTF-8.
FieldError Bad(const NamedField& field, std::string_view value, std::string_view takes);
// A text field up to its NUL, without the blanks that pad it.
std::string Stored(RecordView user, UserField field);
// ASCII letters compared without their case.
bool SameCaseIgnored(std::string_view a, std::string_view b);
// Decimal digits, with a sign; nothing else, not even a blank.
std::optional<std::int64_t> WholeNumber(std::string_view text);
// The bytes of the field's stored field in the record's layout.
std::size_t WidthOf(const NamedField& field, const UserRecord& record);

// The values a field of the width holds: a byte, a word, a signed long.
struct Range {
  std::int64_t least, most;
};
Range RangeOf(std::size_t width);
std::string RangeText(Range range);
std::int64_t StoredNumber(RecordView user, UserField field);
void StoreNumber(UserRecord& record, UserField field, std::int64_t n);
FieldValue NumberValue(const NamedField& f, RecordView user, const FieldContext&);
std::optional<FieldValue> NumberLiteral(const NamedField&, std::string_view text,
                                        const FieldContext&);

char* PutTwoDigits(char* at, int n);
std::string TwoDigits(int n);

}  // namespace tev::forms
