/*
 * Writes files through ReplacementFile in a scratch folder and checks what is then on disk. Bytes
 * go to a temporary name with Write, Commit puts them under the real name and keeps the old file
 * as the backup, and failure() gives the step and errno of what went wrong. Where the object lives
 * in an inner block, the checks after it also see what the destructor leaves.
 */
#include "platform/replacement_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/full_disk.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;

ino_t Inode(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The i / 251 term breaks the 256-byte period that i * 7 alone would have: byte 0 is 0, but byte
// 256 is 1792 + 1, which the cast turns into 1. Data shifted by 256 bytes therefore fails the
// comparison.
std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

class ReplacementFileTest : public ::testing::Test {
 protected:
  std::string Host(const std::string& name) const { return folder.Host(name); }

  testing::ScratchFolder folder;
  const Files& files = folder.files;
};

TEST_F(ReplacementFileTest, CommitPutsTheNewFileInPlaceAndKeepsTheOldOneAsTheBackup) {
  testing::WriteBytes(Host("USER.BBS"), "the old file");
  testing::WriteBytes(Host("USER.BAK"), "an older backup, longer than the old file");
  fs::permissions(Host("USER.BBS"), fs::perms::owner_read | fs::perms::owner_write);
  const ino_t old_inode = Inode(Host("USER.BBS"));
  // Several blocks, written in pieces of odd sizes: small ones gathered,
  // ones larger than a block written past what is gathered.
  const std::vector<std::uint8_t> bytes = Pattern(6'000'017);
  {
    ReplacementFile replacement(files, "USER.BBS", "USER.U$$");
    const std::size_t pieces[] = {99'991, 1'500'007, 17, 1'048'576, 460};
    for (std::size_t at = 0, k = 0; at < bytes.size(); ++k) {
      // The last piece is cut to what is left. The five sizes add up to 2,649,051 bytes, so after
      // two rounds and another 99,991 there remain 601,924, fewer than the 1,500,007 whose turn it
      // is.
      const std::size_t piece = std::min(pieces[k % std::size(pieces)], bytes.size() - at);
      ASSERT_TRUE(replacement.Write(std::span(bytes).subspan(at, piece)));
      at += piece;
    }
    // Nothing is in place before the commit.
    EXPECT_EQ(FileBytes(Host("USER.BBS")), "the old file");
    ASSERT_TRUE(replacement.Flush());
    ASSERT_TRUE(replacement.Commit("USER.BAK"));
    EXPECT_FALSE(replacement.failure());
  }
  EXPECT_EQ(testing::ReadBytes(Host("USER.BBS")), bytes);
  EXPECT_EQ(FileBytes(Host("USER.BAK")), "the old file");
  EXPECT_EQ(Inode(Host("USER.BAK")), old_inode) << "the backup is the old file itself";
  EXPECT_FALSE(fs::exists(Host("USER.U$$")));
  EXPECT_EQ(fs::status(Host("USER.BBS")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

// Nothing calls Flush here, so Commit itself has to write out the three bytes. With no old file
// there is nothing to keep: naming a backup is no error and creates none.
TEST_F(ReplacementFileTest, CommitFlushesWhatIsStillGatheredAndWorksWithoutAnOldFile) {
  {
    ReplacementFile replacement(files, "NEW.BBS", "NEW.U$$");
    const std::uint8_t bytes[] = {'n', 'e', 'w'};
    ASSERT_TRUE(replacement.Write(bytes));
    ASSERT_TRUE(replacement.Commit("NEW.BAK"));
  }
  EXPECT_EQ(FileBytes(Host("NEW.BBS")), "new");
  EXPECT_FALSE(fs::exists(Host("NEW.BAK")));
  EXPECT_FALSE(fs::exists(Host("NEW.U$$")));
}

// Each case runs in an inner block; once the destructor has run, the old contents must still be
// there and USER.U$$ must not. The file's own name is given in other letter case, so names have to
// be compared without regard to it.
TEST_F(ReplacementFileTest, EveryFailureLeavesTheOldFileAndRemovesTheTemporaryFile) {
  const std::vector<std::uint8_t> bytes = Pattern(5000);
  struct Case {
    const char* name;
    std::string temporary;
    std::optional<std::string> backup;
    bool full_disk;
    bool abandon;
    // Step and error are compared only on the branch that does not abandon, so the values in the
    // last row are never looked at.
    ReplaceStep step;
    int error;
  } cases[] = {
      {"a full disk", "USER.U$$", "USER.BAK", true, false, ReplaceStep::kWrite, EFBIG},
      {"a temporary file in a missing folder", "NONE\\USER.U$$", "USER.BAK", false, false,
       ReplaceStep::kCreate, ENOENT},
      {"the file's own name as the temporary name", "user.bbs", "USER.BAK", false, false,
       ReplaceStep::kCreate, EINVAL},
      {"the file's own name as the backup name", "USER.U$$", "User.Bbs", false, false,
       ReplaceStep::kBackup, EINVAL},
      {"a backup in a missing folder", "USER.U$$", "NONE\\USER.BAK", false, false,
       ReplaceStep::kBackup, ENOENT},
      {"the job giving up", "USER.U$$", std::nullopt, false, true, ReplaceStep::kWrite, 0},
  };
  for (const Case& c : cases) {
    testing::WriteBytes(Host("USER.BBS"), "the old file");
    {
      ReplacementFile replacement(files, "USER.BBS", c.temporary);
      if (c.abandon) {
        ASSERT_TRUE(replacement.Write(bytes)) << c.name;
        replacement.Abandon();
        EXPECT_FALSE(replacement.Commit()) << c.name;
      } else {
        std::optional<testing::FullDisk> full;
        // The object ends with this branch, so later cases write without it. The full disk is
        // expected as EFBIG, the errno for a file that would grow past its size limit.
        if (c.full_disk) full.emplace(1000);
        const bool committed = replacement.Write(bytes) && replacement.Commit(c.backup);
        EXPECT_FALSE(committed) << c.name;
        ASSERT_TRUE(replacement.failure()) << c.name;
        EXPECT_EQ(replacement.failure()->step, c.step) << c.name;
        EXPECT_EQ(replacement.failure()->error, c.error) << c.name;
      }
    }
    EXPECT_EQ(FileBytes(Host("USER.BBS")), "the old file") << c.name;
    EXPECT_FALSE(fs::exists(Host("USER.U$$"))) << c.name;
  }
}

TEST_F(ReplacementFileTest, ALeftoverTemporaryFileIsReplacedNotWrittenThrough) {
  testing::WriteBytes(Host("USER.BBS"), "old");
  testing::WriteBytes(Host("OTHER.DAT"), "someone else's file");
  // USER.U$$ and OTHER.DAT are now two names of one inode. Truncating and writing through the
  // temporary name would destroy OTHER.DAT, so the leftover name has to give way to a new file.
  fs::create_hard_link(Host("OTHER.DAT"), Host("USER.U$$"));
  ReplacementFile replacement(files, "USER.BBS", "USER.U$$");
  const std::uint8_t bytes[] = {'n', 'e', 'w'};
  ASSERT_TRUE(replacement.Write(bytes) && replacement.Commit());
  EXPECT_EQ(FileBytes(Host("USER.BBS")), "new");
  EXPECT_EQ(FileBytes(Host("OTHER.DAT")), "someone else's file");
}

// Where the backup cannot be a link (here another file system: EXDEV), it
// is a copy of the old file.
TEST_F(ReplacementFileTest, TheBackupIsACopyWhereTheFileSystemCannotLinkIt) {
  std::string pattern = "/dev/shm/tev-replace-XXXXXX";
  if (!fs::is_directory("/dev/shm") || ::mkdtemp(pattern.data()) == nullptr) {
    GTEST_SKIP() << "no /dev/shm";
  }
  const fs::path other = pattern;
  struct stat here, there;
  ::stat(folder.Host().c_str(), &here);
  ::stat(other.c_str(), &there);
  // On one file system a link would succeed and the copy would not be tested. The folder made
  // above lies outside the scratch folder, so it is removed by hand here and at the end.
  if (here.st_dev == there.st_dev) {
    fs::remove_all(other);
    GTEST_SKIP() << "/dev/shm is on the scratch folder's file system";
  }
  const std::vector<std::uint8_t> old = Pattern(2'500'000);
  testing::WriteBytes(Host("USER.BBS"), old);
  testing::WriteBytes(other / "USER.BAK", "an older backup");
  {
    ReplacementFile replacement(files, "USER.BBS", "USER.U$$");
    const std::uint8_t bytes[] = {'n', 'e', 'w'};
    ASSERT_TRUE(replacement.Write(bytes));
    EXPECT_TRUE(replacement.Commit((other / "USER.BAK").string()));
  }
  EXPECT_EQ(FileBytes(Host("USER.BBS")), "new");
  EXPECT_EQ(testing::ReadBytes(other / "USER.BAK"), old);
  fs::remove_all(other);
}

}  // namespace
}  // namespace tev
