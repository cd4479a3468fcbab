#pragma once
// The first pass of a change of chosen users (maintenance/user_edits.h):
// read-only, it makes every chosen user's change and checks it, so that
// nothing is written while any of them is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "maintenance/user_edits.h"

namespace tev {

// A user whose record the change alters.
struct PlannedEdit {
  std::int32_t physical = 0;
  std::uint16_t slot = 0;  // the last-read slot: who the user is, when the write finds the record
};

struct EditPlan {
  std::vector<PlannedEdit> users;      // in file order
  std::vector<FieldChangeLine> lines;  // of a dry run
  std::int64_t chosen = 0;
  // Why nothing may be written: a bad value, a user on line, a name taken,
  // a record given that the file does not hold.
  std::optional<EditError> stop;
};

// Where the user file's records lie.
struct EditGeometry {
  const RecordLayout& layout;
  std::uint32_t stride;
};

EditPlan CheckEdits(const Tev& tev, const EditRequest& request, const FieldContext& context,
                    const EditGeometry& geometry);

// "#7 Ann Smith", UTF-8: how the messages name a user.
std::string UserLabel(std::int32_t physical, RecordView user);

}  // namespace tev
