#pragma once
// What the named fields (userfile/user_fields.h) need beyond a record, from
// the run's state, for the command words that read and change users.
#include "state/tev.h"
#include "userfile/user_fields.h"

namespace tev {

// The names of the BBS's tables: its access classes without their padding,
// and its languages, protocols and archivers by their stored numbers.
ValueNames ValueNamesOf(const BbsTables& tables);

// The names (which the caller keeps while the context is used), today by
// the console's clock, and each user's description read from the
// description file when a field asks for it.
FieldContext FieldContextOf(const Tev& tev, const ValueNames& names);

}  // namespace tev
