#include "search/field_match.h"

#include <string_view>

#include "platform/text.h"
#include "search/search_fields.h"
#include "toolkit/key_text.h"
#include "userfile/password_digest.h"
#include "userfile/user_record.h"

namespace tev {

namespace {

bool Contains(std::string_view text, std::string_view upper_text) {
  if (upper_text.size() > text.size()) return false;
  const std::size_t last_start = text.size() - upper_text.size();
  for (std::size_t start = 0; start <= last_start; ++start) {
    std::size_t n = 0;
    while (n < upper_text.size() && UpperChar(text[start + n]) == upper_text[n]) ++n;
    if (n == upper_text.size()) return true;
  }
  return false;
}

// A text field read in place: a search over a large file looks at every
// record, and copying each record or field out would cost more than the
// test itself. The bytes after its NUL are not shown, so they are not
// searched either.
bool FieldContains(RecordView record, UserField field, const std::string& upper_text) {
  return Contains(UpToNul(record.Text(field)), upper_text);
}

// The digest's bytes are no text: a piece of one would match by chance.
bool PasswordMatches(RecordView record, const SearchPattern& pattern) {
  if ((record.Byte(UserField::flags1) & kEncryptedPassword) != 0) {
    return record.Text(UserField::password) == pattern.password_digest;
  }
  return FieldContains(record, UserField::password, pattern.upper_text);
}

}  // namespace

SearchPattern::SearchPattern(std::string_view text)
    : upper_text(UpperCase(text)), password_digest(PasswordDigest(text)) {}

bool RecordMatches(int search_field, RecordView record, std::string_view description,
                   const SearchPattern& pattern) {
  const std::string& upper_text = pattern.upper_text;
  switch (search_field) {
    case search_field::kCity:
      return FieldContains(record, UserField::city, upper_text);
    case search_field::kDesc:
      return Contains(description, upper_text);
    case search_field::kName:
      return FieldContains(record, UserField::userName, upper_text) ||
             FieldContains(record, UserField::alias, upper_text);
    case search_field::kPhone:
      return FieldContains(record, UserField::phone, upper_text) ||
             FieldContains(record, UserField::dataPhone, upper_text);
    case search_field::kPassWord:
      return PasswordMatches(record, pattern);
    default:
      return false;
  }
}

}  // namespace tev
