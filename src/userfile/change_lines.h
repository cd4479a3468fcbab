#pragma once
// What a change of a user changes, field by field in the named fields' text
// forms: the lines a command prints for each user it changes or, in a dry
// run, would change.
#include <cstdint>
#include <string>
#include <vector>

#include "userfile/user_fields.h"

namespace tev {

// One field of one user that changes: its old and new text forms (CP437).
struct FieldChangeLine {
  std::int64_t record = 0;  // one-based, as the export counts
  std::string name;         // the user's name before the change
  std::string field;
  std::string before, after;
  bool operator==(const FieldChangeLine&) const = default;
};

// Every named field whose text differs between the record before and the
// change, in the fields' order, the description lines among them when the
// change holds description lines. Only the fields that read a record field
// whose bytes changed are compared, so that a walk over many users costs
// little more than the fields it changes.
std::vector<FieldChangeLine> ChangeLines(RecordView before, const UserChange& change,
                                         const FieldContext& context);

}  // namespace tev
