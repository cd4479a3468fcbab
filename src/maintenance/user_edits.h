#pragma once
// Changes to chosen users of the user file made the node-safe way, for the
// command words: every chosen user's change is made and checked first (a
// bad value, a name another user has, a user on line stops all of them
// before the first write), then each record is read again and the change
// made once more on the bytes the file holds now, so that only the bytes of
// the fields it changes are written and a node's write to another field of
// the same user meanwhile stays. A name or alias that changes has its name
// index entry rewritten first, as the record screen's write-back does; a
// description changed is appended to the description file before its record.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/tev.h"
#include "userfile/user_fields.h"

namespace tev {

// The change of one user: made on `change` (the record as the file holds
// it, and no description yet), with the context's record number set. An
// error refuses the whole run.
using UserEdit = std::function<std::optional<FieldError>(UserChange&, const FieldContext&)>;

// Which users: the records given (zero-based, as the file holds them), or
// every record whose bytes the predicate takes (a filter), in file order.
struct UserChoice {
  std::vector<std::int32_t> records;
  std::function<bool(RecordView, const FieldContext&)> matches;  // used when set
};

struct EditRequest {
  UserChoice users;
  UserEdit edit;
  bool dryRun = false;  // find and check every change, write nothing
  bool force = false;   // change users on line too
};

// One field of one user that changes: its old and new text forms (CP437).
struct FieldChangeLine {
  std::int64_t record = 0;  // one-based, as the export counts
  std::string name;         // the user's name before the change
  std::string field;
  std::string before, after;
};

enum class EditOutcome {
  kDone,            // every change written (or, in a dry run, checked)
  kNothingMatched,  // no user was chosen, or none had anything to change
  kRefused,         // a user on line, or a name another user has: nothing written
  kBadValue,        // the edit refused a user's value: nothing written
  kFailed,          // a file could not be read or written
};

struct EditReport {
  EditOutcome outcome = EditOutcome::kDone;
  std::vector<FieldChangeLine> lines;  // every field changed, in record order
  std::int64_t chosen = 0;             // users the choice took
  std::int64_t changed = 0;            // users with at least one field changed
  std::string message;                 // why it was refused or failed, one line
};

// Runs the edit over the chosen users of tev's user file.
EditReport EditUsers(Tev& tev, const EditRequest& request, const FieldContext& context);

}  // namespace tev
