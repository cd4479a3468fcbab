#pragma once
// The real BBS files that sit beside the repository (shared/real-bbs). A
// clone without them skips the tests that compare against them.
#include <filesystem>

#define TEV_SKIP_WITHOUT_REAL_BBS()                     \
  if (!std::filesystem::is_directory(TEV_REAL_BBS_DIR)) \
  GTEST_SKIP() << "no real BBS files in " << TEV_REAL_BBS_DIR
