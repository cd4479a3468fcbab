#pragma once
// The real BBS files kept under tests/data: real-bbs holds what the BBS's
// configuration compiler wrote, real-bbs-written two trees whose user files
// the BBS itself wrote (unix/ in the Linux build's layout, packed/ in the
// 460-byte one; see its README). Tests work on copies of them.
#include <filesystem>
#include <string>

#include "support/scratch_folder.h"

namespace tev::testing {

inline const std::filesystem::path kRealBbs = TEV_SOURCE_DIR "/tests/data/real-bbs";
inline const std::filesystem::path kRealBbsWritten = TEV_SOURCE_DIR "/tests/data/real-bbs-written";

// Copies the folder's contents into the scratch folder, every copy writable.
void CopyRealFiles(const std::filesystem::path& from, const ScratchFolder& to);

}  // namespace tev::testing
