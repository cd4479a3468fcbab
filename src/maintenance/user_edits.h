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
#include <span>
#include <string>
#include <vector>

#include "state/tev.h"
#include "userfile/change_lines.h"
#include "userfile/user_fields.h"

namespace tev {

enum class EditOutcome {
  kDone,            // every change written (or, in a dry run, checked); perhaps none
  kNothingMatched,  // no user was chosen
  kRefused,         // a user on line, a name another user has, a user the edit refuses
  kBadValue,        // the edit refused a value: nothing written
  kFailed,          // a file could not be read or written
};

// Why an edit will not change a user: a bad value (the message names the
// field and the value) or a user it refuses as the user stands (kRefused).
// Either stops the whole run before anything is written.
struct EditError {
  EditOutcome outcome = EditOutcome::kBadValue;
  std::string message;  // UTF-8, one line
};

// The change of one user: made on `change` (the record as the file holds
// it, and no description yet), with the context's record number set. It is
// made twice, on the record as the check reads it and again on the record
// as the file holds it just before the write, and must give the same
// change for the same bytes.
using UserEdit = std::function<std::optional<EditError>(UserChange&, const FieldContext&)>;

// FIELD=VALUE as the command words give it: the field and the value
// (CP437).
struct FieldAssignment {
  const NamedField* field = nullptr;
  std::string value;
};

// The edit that sets the fields in turn, each through its own check (a
// value whose text is the field's text now changes nothing); the first bad
// value refuses the user.
UserEdit AssignFields(std::vector<FieldAssignment> assignments);

// Which users: the records given (zero-based, as the file holds them), or
// every record whose bytes the predicate takes (a filter), in file order.
struct UserChoice {
  std::vector<std::int32_t> records;
  std::function<bool(RecordView, const FieldContext&)> matches;  // used when set
};

// How the changed bytes reach the file. Mapped: stored into the file's
// mapped pages, so that a walk over many users costs no system call per
// user. Written: each changed record read and its changed ranges written
// on their own, the way for a file that cannot be mapped (taken by itself
// when the mapping fails).
enum class EditWay { kMapped, kWritten };

struct EditRequest {
  UserChoice users;
  UserEdit edit;
  bool dryRun = false;  // find and check every change, write nothing
  bool force = false;   // change users on line too
  EditWay way = EditWay::kMapped;
  // Takes the lines of the users changed, in record order: in a run as each
  // user is written, in a dry run once every change is checked; nothing of
  // a run that is refused. A run over many users keeps no lines of its own.
  std::function<void(std::span<const FieldChangeLine>)> changed = {};
  // Called once every change is checked, before the file is opened for
  // writing: where a test writes into the files as a BBS node would
  // between the check and the write.
  std::function<void()> beforeWriting = {};
};

struct EditReport {
  EditOutcome outcome = EditOutcome::kDone;
  // Users the write left alone because the file changed under them since
  // the check (another user in the place, no longer matching), one UTF-8
  // line each.
  std::vector<std::string> skipped;
  std::int64_t chosen = 0;   // users the choice took
  std::int64_t changed = 0;  // users with at least one byte changed (or to change)
  std::string message;       // why it was refused or failed, UTF-8
};

// Runs the edit over the chosen users of tev's user file, in its layout
// and stride, under the lock that keeps another TEV's whole-file job from
// running meanwhile (taken for the write alone).
EditReport EditUsers(Tev& tev, const EditRequest& request, const FieldContext& context);

}  // namespace tev
