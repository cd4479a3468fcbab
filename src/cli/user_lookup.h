#pragma once
// The user that a command's USER argument names: "#N", the user of
// one-based record N as the export counts them; else the user whose name or
// alias is the argument, exactly but for the case of ASCII letters. Deleted
// users are users too.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/exit_status.h"
#include "state/tev.h"

namespace tev {

struct NamedUser {
  std::int32_t record = 0;  // physical, from 0
  std::string name, alias;  // CP437, up to the NUL and without the padding blanks
  bool operator==(const NamedUser&) const = default;
};

// Every user the argument (UTF-8, as typed) names, in file order, from one
// walk over the counted user file in blocks. "#" and anything but digits is
// a name like any other.
std::vector<NamedUser> UsersNamed(Tev& tev, std::string_view user);

// The one user the argument names. Otherwise the message goes to the error
// stream and the status to end with comes back: kNothingMatched for nobody,
// kUsage for a name two or more users have (each listed as "#N name
// (alias)").
std::variant<NamedUser, ExitStatus> TheUserNamed(Tev& tev, std::string_view user);

}  // namespace tev
