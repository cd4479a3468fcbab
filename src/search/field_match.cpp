#include "search/field_match.h"

#include <string_view>

#include "search/search_fields.h"
#include "toolkit/key_text.h"

namespace tev {

namespace {

// Bytes after a NUL are left over from an older, longer value and are not
// shown, so they are not searched either.
std::string_view UpToNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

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
// test itself.
struct FieldSpan {
  std::size_t offset, width;
};
constexpr FieldSpan kUserName{user_field::userName, 36}, kCity{user_field::city, 36},
    kAlias{user_field::alias, 21}, kPhone{user_field::phone, 15},
    kPassword{user_field::password, 16}, kDataPhone{user_field::dataPhone, 19};

bool FieldContains(RecordBytes record, FieldSpan span, const std::string& upper_text) {
  const std::string_view field(reinterpret_cast<const char*>(record.data()) + span.offset,
                               span.width);
  return Contains(UpToNul(field), upper_text);
}

}  // namespace

bool RecordMatches(int search_field, RecordBytes record, std::string_view description,
                   const std::string& upper_text) {
  switch (search_field) {
    case search_field::kCity:
      return FieldContains(record, kCity, upper_text);
    case search_field::kDesc:
      return Contains(description, upper_text);
    case search_field::kName:
      return FieldContains(record, kUserName, upper_text) ||
             FieldContains(record, kAlias, upper_text);
    case search_field::kPhone:
      return FieldContains(record, kPhone, upper_text) ||
             FieldContains(record, kDataPhone, upper_text);
    case search_field::kPassWord:
      return FieldContains(record, kPassword, upper_text);
    default:
      return false;
  }
}

}  // namespace tev
