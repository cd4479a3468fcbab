#pragma once
// The archivers of the BBS's compression configuration.
#include <string>
#include <string_view>

#include "platform/files.h"
#include "state/bbs_tables.h"

namespace tev {

// Archiver names from the compression configuration, reversed. A heading
// line tagged with an operating system counts only when the tag is that of
// the BBS build ("DOS", "UNIX").
void LoadArchivers(const Files& files, const std::string& path, std::string_view system_tag,
                   BbsTables& tables);

}  // namespace tev
