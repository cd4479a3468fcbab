#pragma once
// Whether a user record holds the search text in the searched field.
#include <string>
#include <string_view>

#include "userfile/record_view.h"

namespace tev {

// The search text in the forms the fields compare it with: upper-cased for
// the texts, and as the digest that an encrypted password of the same text
// would hold.
struct SearchPattern {
  explicit SearchPattern(std::string_view text);
  std::string upper_text;
  std::string password_digest;
};

// True when the upper-cased text lies anywhere inside the field's text (up
// to its NUL), compared in upper case: City the city; Name the name or the
// alias; Phone the phone or the data phone; PassWord the password; Desc the
// description text, which the caller reads for users that have one. An
// encrypted password matches only a text whose digest it holds.
bool RecordMatches(int search_field, RecordView record, std::string_view description,
                   const SearchPattern& pattern);

}  // namespace tev
