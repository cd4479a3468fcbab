#pragma once
// Whether a user record holds the search text in the searched field.
#include <string>
#include <string_view>

#include "userfile/record_view.h"

namespace tev {

// True when upper_text lies anywhere inside the field's text (up to its
// NUL), compared in upper case: City the city; Name the name or the alias;
// Phone the phone or the data phone; PassWord the password; Desc the
// description text, which the caller reads for users that have one.
bool RecordMatches(int search_field, RecordView record, std::string_view description,
                   const std::string& upper_text);

}  // namespace tev
