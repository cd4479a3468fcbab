#include "search/field_match.h"

#include <algorithm>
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

bool Contains(std::string_view text, const std::string& upper_text) {
  const auto same = [](char a, char b) { return UpperChar(a) == b; };
  return std::search(text.begin(), text.end(), upper_text.begin(), upper_text.end(), same) !=
         text.end();
}

bool FieldContains(const std::string& field, const std::string& upper_text) {
  return Contains(UpToNul(field), upper_text);
}

}  // namespace

std::string UpperText(std::string text) {
  for (char& c : text) c = UpperChar(c);
  return text;
}

bool RecordMatches(int search_field, const UserRecord& record, const std::string& description,
                   const std::string& upper_text) {
  switch (search_field) {
    case search_field::kCity:
      return FieldContains(record.city(), upper_text);
    case search_field::kDesc:
      return Contains(description, upper_text);
    case search_field::kName:
      return FieldContains(record.userName(), upper_text) ||
             FieldContains(record.alias(), upper_text);
    case search_field::kPhone:
      return FieldContains(record.phone(), upper_text) ||
             FieldContains(record.dataPhone(), upper_text);
    case search_field::kPassWord:
      return FieldContains(record.password(), upper_text);
    default:
      return false;
  }
}

}  // namespace tev
