// Reading records by physical number from a file held open, a block at a time.
#include "userfile/record_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "bbs_builder/bbs_tree.h"
#include "platform/failure.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

class RecordReaderTest : public ::testing::Test {
 protected:
  // Ten users with a stride of 480 bytes, so that 20 bytes beyond each
  // record image lie between the records.
  RecordReaderTest()
      : files(DosNames([](const std::string&) { return std::nullopt; }, folder.path())) {
    builder::BbsTree tree;
    tree.root = folder.Host();
    tree.record_length20 = 24;
    for (int n = 0; n < 10; ++n) tree.users.push_back(builder::SampleUser(n));
    for (UserRecord& user : tree.users) user.setRecordLength20(24);
    users = tree.users;
    tree.Write();
  }

  bool Holds(RecordView record, int n) const {
    return std::ranges::equal(record.image(), users[static_cast<std::size_t>(n)].image());
  }

  testing::ScratchFolder folder;
  Files files;
  std::vector<UserRecord> users;
};

TEST_F(RecordReaderTest, ReadsEveryRecordAcrossBlocksInAnyOrder) {
  for (std::size_t per_block : {1u, 3u, 64u}) {
    RecordReader reader(files, "USER.BBS", kDosLayout, 480, per_block);
    for (int n : {0, 1, 2, 3, 4, 9, 8, 5, 0, 7, 6}) {
      EXPECT_TRUE(Holds(reader.Read(n), n)) << per_block << " " << n;
    }
  }
}

TEST_F(RecordReaderTest, AShortLastRecordIsReadWhenItsImageIsWhole) {
  // An appended record lies at the end without the stride's extra bytes.
  std::filesystem::resize_file(folder / "USER.BBS", 9 * 480 + 460);
  RecordReader reader(files, "USER.BBS", kDosLayout, 480, 4);
  EXPECT_TRUE(Holds(reader.Read(9), 9));

  std::filesystem::resize_file(folder / "USER.BBS", 9 * 480 + 459);
  RecordReader cut(files, "USER.BBS", kDosLayout, 480, 4);
  EXPECT_TRUE(Holds(cut.Read(8), 8));
  EXPECT_THROW(cut.Read(9), FailureExit);
}

TEST_F(RecordReaderTest, RecordsOutsideTheFileAndAMissingFileFail) {
  RecordReader reader(files, "USER.BBS", kDosLayout, 480, 4);
  EXPECT_THROW(reader.Read(10), FailureExit);
  EXPECT_THROW(reader.Read(-1), FailureExit);
  EXPECT_THROW(RecordReader(files, "NOSUCH.BBS", kDosLayout, 480, 4), FailureExit);
}

}  // namespace
}  // namespace tev
