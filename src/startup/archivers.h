#pragma once
// The archivers of the BBS's compression configuration.
#include <string>

#include "platform/files.h"
#include "state/bbs_tables.h"

namespace tev {

// Archiver names from the compression configuration, reversed.
void LoadArchivers(const Files& files, const std::string& path, BbsTables& tables);

}  // namespace tev
