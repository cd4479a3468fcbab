#pragma once
// The filter of a command's --where, or its error said on the error stream.
#include <optional>
#include <string_view>

#include "state/tev.h"
#include "userfile/user_filter.h"

namespace tev {

// The filter of the expression; nothing once a bad one is said, as jq says
// it: the message with its column, the expression and a caret under it.
std::optional<UserFilter> CommandFilter(Tev& tev, std::string_view where,
                                        const FieldContext& context);

}  // namespace tev
