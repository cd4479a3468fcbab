#pragma once
// The names the BBS's tables give the values of the named fields.
#include "state/bbs_tables.h"
#include "userfile/user_fields.h"

namespace tev {

// The access classes with their names unpadded, and the languages,
// protocols and archivers by their stored numbers, as the tables hold them.
ValueNames ValueNamesOf(const BbsTables& tables);

}  // namespace tev
