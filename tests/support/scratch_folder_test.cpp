/*
 * Checks that two scratch folders alive together are distinct and empty, and that one vanishes at
 * the end of its scope.
 */
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

namespace tev::testing {
namespace {

TEST(ScratchFolder, FreshEmptyFoldersEachTimeRemovedAfterwards) {
  std::filesystem::path gone;
  {
    ScratchFolder a, b;
    ASSERT_FALSE(a.path().empty());
    EXPECT_NE(a.path(), b.path());
    for (const ScratchFolder* f : {&a, &b}) {
      EXPECT_TRUE(std::filesystem::is_directory(f->path()));
      EXPECT_TRUE(std::filesystem::is_empty(f->path()));
    }
    // Leaves a file inside, so the removal has to cope with a folder that is not empty.
    a.Write("sub.txt", "x");
    EXPECT_EQ(FileBytes(a / "sub.txt"), "x");
    gone = a.path();
  }
  EXPECT_FALSE(std::filesystem::exists(gone));
}

}  // namespace
}  // namespace tev::testing
