#pragma once
// The real BBS files kept under tests/data: real-bbs holds what the BBS's
// configuration compiler wrote, real-bbs-written two trees whose user files
// the BBS itself wrote (unix/ in the Linux build's layout, packed/ in the
// 460-byte one; see its README). Tests work on copies of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/scratch_folder.h"
#include "userfile/record_layout.h"

namespace tev::testing {

inline const std::filesystem::path kRealBbs = TEV_SOURCE_DIR "/tests/data/real-bbs";
inline const std::filesystem::path kRealBbsWritten = TEV_SOURCE_DIR "/tests/data/real-bbs-written";

// Copies the folder's contents into the scratch folder, every copy writable.
void CopyRealFiles(const std::filesystem::path& from, const ScratchFolder& to);

// One of the two trees of real-bbs-written and the record layout of its
// user file, for tests that run on both.
struct Build {
  const char* folder;
  const RecordLayout* layout;
};

inline void PrintTo(const Build& build, std::ostream* out) {
  *out << build.folder;
}

// Both trees, for ::testing::ValuesIn, and the name of a test of each.
inline constexpr Build kBuilds[] = {{"packed", &kDosLayout}, {"unix", &kLinuxLayout}};
inline std::string BuildName(const ::testing::TestParamInfo<Build>& test) {
  return test.param.folder;
}

}  // namespace tev::testing
