#pragma once
// The BBS's access-class file.
#include <string>

#include "platform/files.h"
#include "state/bbs_tables.h"

namespace tev {

// Access classes and SysopLevel. Ends through the failure exit for more
// than 49 classes or a file shorter than its header says.
void LoadAccessClasses(const Files& files, const std::string& path, BbsTables& tables);

}  // namespace tev
