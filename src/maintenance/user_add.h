#pragma once
// A new user appended as the record screen's Ins appends one, for the add
// command: the BBS's new-user defaults (its level with the class's
// compatibility level, its areas), a last-read slot no other user holds,
// one record of the file's own layout behind the last whole record. Its
// name and any further fields are set through the named fields, and every
// value is checked, and the name looked up among the other users' names and
// aliases, before anything is written.
#include <cstdint>
#include <string>
#include <vector>

#include "maintenance/user_edits.h"

namespace tev {

struct AddRequest {
  std::string name;  // CP437
  std::vector<FieldAssignment> assignments;
};

struct AddReport {
  EditOutcome outcome = EditOutcome::kDone;
  std::int32_t record = -1;  // the new user's record, from 0
  std::string message;       // why it was refused or failed, UTF-8
};

// Appends the user to tev's user file. A description given is appended to
// the description file once the user is there, as the write-back of a new
// description does.
AddReport AddUser(Tev& tev, const AddRequest& request, const FieldContext& context);

}  // namespace tev
