#pragma once
// The BBS's name index beside the user file (base + ".IDX"): 8 bytes per
// physical record, the hash of userName then the hash of alias.
#include <cstdint>
#include <string>

#include "platform/files.h"
#include "userfile/user_record.h"

namespace tev {

// The BBS's hash of a text up to its first NUL (case-insensitive), adding
// bytes above 0x7F as the BBS build that keeps the index does.
std::uint32_t NameHash(const std::string& text, IndexHashBytes bytes);

// Rewrites the index entry of the physical record when the index holds one,
// with the hash of the record's layout.
// False when an index that exists could not be opened, or its entry not be
// written.
bool UpdateIndexEntry(const Files& files, const std::string& user_file_base,
                      std::int32_t physical_record, const UserRecord& record);

}  // namespace tev
