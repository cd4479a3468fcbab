#pragma once
// What a change of a user changes, field by field in the named fields' text
// forms: the lines a command prints for each user it changes or, in a dry
// run, would change.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "userfile/user_fields.h"

namespace tev {

// One field of one user that changes: its old and new text forms (CP437).
struct FieldChangeLine {
  std::int64_t record = 0;  // one-based, as the export counts
  std::string name;         // the user's name before the change
  std::string_view field;   // its name, the field table's own
  std::string before, after;
  bool operator==(const FieldChangeLine&) const = default;
};

// Every named field whose text differs between the record before and the
// change, in the fields' order, the description lines among them when the
// change holds description lines. Only the fields that read a record field
// whose bytes changed are compared; the finder keeps those fields for each
// set of changed record fields it meets, so that a walk over many users
// changed alike looks them up once.
class ChangeLineFinder {
 public:
  std::vector<FieldChangeLine> Lines(RecordView before, const UserChange& change,
                                     const FieldContext& context);

 private:
  const std::vector<const NamedField*>& Readers(std::uint64_t changed);

  // The named fields that read a set of record fields (FieldBit), in the
  // fields' order; a few sets at the most in a walk.
  std::vector<std::pair<std::uint64_t, std::vector<const NamedField*>>> readers_;
};

}  // namespace tev
