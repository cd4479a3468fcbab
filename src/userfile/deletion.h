#pragma once
// Which users are never deleted: the record screen's D and the delete
// command refuse them alike.
#include <cstdint>
#include <optional>
#include <string_view>

#include "userfile/record_view.h"

namespace tev {

// Why the user is not deleted (the Sysop's level, or a permanent record),
// as the record screen says it; nothing when the user may be deleted.
std::optional<std::string_view> DeleteRefusal(RecordView user, std::uint16_t sysop_level);

}  // namespace tev
