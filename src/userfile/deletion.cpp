/*
 * Tests the Sysop level, by equality alone, before the permanent state, so a user who is both gets
 * the Sysop message.
 */
#include "userfile/deletion.h"

#include "userfile/user_record.h"

namespace tev {

std::optional<std::string_view> DeleteRefusal(RecordView user, std::uint16_t sysop_level) {
  if (user.Word(UserField::accessLevel) == sysop_level) {
    return "TEV will not delete a Sysop record!";
  }
  if (user.Word(UserField::recordState) == kStatePermanent) {
    return "TEV will not delete a permanent record!";
  }
  return std::nullopt;
}

}  // namespace tev
