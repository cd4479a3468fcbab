#pragma once
// The BBS's defaults for a new user, as the record screen's Ins and the
// add command both give them.
#include <cstdint>

#include "state/tev.h"
#include "userfile/record_text.h"

namespace tev {

// The slot, the file's stride, the BBS's new-user level (with its class's
// compatibility level) and areas, and the clock's time for the stamps.
NewUserDefaults NewUserDefaultsOf(const Tev& tev, std::uint16_t slot);

}  // namespace tev
