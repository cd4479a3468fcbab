// The write-back of the record on the screen when BBS nodes or other
// programs wrote the user file since the record was loaded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/little_endian.h"
#include "support/full_disk.h"
#include "support/write_protected_file.h"
#include "userfile/user_file.h"
#include "userfile/user_file_fixture.h"
#include "userfile/user_index.h"

namespace tev {
namespace {

using testing::MakeUser;
using testing::ReadBytes;
using testing::WriteBytes;

// The tests set two writers against one record. The fixture loads record 2 of a four-user file,
// the operator's edit goes into buffer.record, a node's edit goes straight into the file, and
// WriteBack has to reconcile the two with buffer.loaded as their common base. The order counts:
// load, change the file, then write back, or there is nothing to reconcile. The checks cover the
// outcome, the bytes on disk and the state left in the buffer. A stride of 480 leaves 20 bytes
// behind each 460-byte image, so a write that runs past the image shows up.
constexpr std::uint32_t kStride = 480;

class WriteBackTest : public testing::UserFileTest {
 protected:
  void SetUp() override {
    WriteUsers(4, kStride);
    Load(2);
  }
  // What a node writes into record n behind TEV's back.
  void NodeWrites(int n, const std::function<void(UserRecord&)>& change) {
    std::vector<std::uint8_t> file = Bytes();
    // Record n covers 460 bytes from n * kStride, which for n = 2 is 960 to 1419. The 20 bytes up
    // to 1440 stay outside the view, so this helper leaves them as they were.
    UserRecord record(RecordView(kDosLayout, std::span(file).subspan(n * kStride, 460)));
    change(record);
    std::copy(record.image().begin(), record.image().end(), file.begin() + n * kStride);
    WriteBytes(folder.Host("USER.BBS"), file);
  }
  UserRecord OnDisk(int n) const {
    const std::vector<std::uint8_t> file = Bytes();
    return UserRecord(RecordView(kDosLayout, std::span(file).subspan(n * kStride, 460)));
  }
  // The edit goes into buffer.record alone. buffer.loaded keeps the old level, and that difference
  // marks the field as the operator's change.
  void OperatorSetsAccessLevel(std::uint16_t level) {
    buffer.record.setAccessLevel(level);
    buffer.ModifiedFlag = true;
  }
};

TEST_F(WriteBackTest, ARecordThatANodeWroteMeanwhileKeepsBothChanges) {
  const DateStamp call{0x5A6E, 0x3A2F};
  OperatorSetsAccessLevel(100);
  NodeWrites(2, [&](UserRecord& r) {
    r.setCallCount(r.callCount() + 1);
    r.setLastCallStamp(call);
  });
  // Taken after the node's write, so that a later difference can only come from WriteBack.
  const std::vector<std::uint8_t> before = Bytes();

  const WriteBackOutcome outcome = WriteBack(files, names, buffer);

  EXPECT_EQ(outcome.result, WriteBackResult::kMerged);
  EXPECT_EQ(outcome.conflicts, std::vector<UserField>{});
  UserRecord expected = MakeUser(2, kStride);
  expected.setAccessLevel(100);
  expected.setCallCount(static_cast<std::uint16_t>(expected.callCount() + 1));
  expected.setLastCallStamp(call);
  EXPECT_EQ(OnDisk(2), expected);
  std::vector<std::uint8_t> rest = Bytes();
  // Bytes 960 to 1419 get their earlier content back, which takes the image out of the comparison.
  // The 20 bytes behind it and the other three records stay in.
  std::copy_n(before.begin() + 2 * kStride, 460, rest.begin() + 2 * kStride);
  EXPECT_EQ(rest, before) << "no byte outside the record's image changes";
  EXPECT_EQ(buffer.record, expected) << "the buffer shows what was written";
  EXPECT_EQ(buffer.loaded, expected);
  EXPECT_FALSE(buffer.ModifiedFlag);
}

TEST_F(WriteBackTest, TheSameFieldChangedByBothKeepsTheOperatorsValueAndNamesIt) {
  OperatorSetsAccessLevel(100);
  NodeWrites(2, [](UserRecord& r) {
    // The level is now 100 in the buffer and 20 on disk, both unlike the loaded one, hence a
    // conflict. Time today changed on the node's side only, so 33 must survive without being
    // reported.
    r.setAccessLevel(20);
    r.setTimeToday(33);
  });

  const WriteBackOutcome outcome = WriteBack(files, names, buffer);

  EXPECT_EQ(outcome.result, WriteBackResult::kMerged);
  EXPECT_EQ(outcome.conflicts, std::vector<UserField>{UserField::accessLevel});
  EXPECT_EQ(OnDisk(2).accessLevel(), 100);
  EXPECT_EQ(OnDisk(2).timeToday(), 33);
}

TEST_F(WriteBackTest, AMergeReadsTheDescriptionOfTheNodesNewerOffset) {
  // The explicit length of 12 keeps the NUL bytes in the string; without it the text would end
  // after three characters. Offset 2, set below, is the byte right after "M!".
  WriteBytes(folder.Host("USER.EXT"), std::string("M!\x02\x00\x06\x00hello\0", 12));
  OperatorSetsAccessLevel(100);
  NodeWrites(2, [](UserRecord& r) { r.setDescriptionOffset(2); });

  ASSERT_EQ(WriteBack(files, names, buffer).result, WriteBackResult::kMerged);

  EXPECT_EQ(OnDisk(2).descriptionOffset(), 2);
  EXPECT_EQ(buffer.DescriptionText, "hello");
}

// 30 to 40 beside a node's 300 gives 40 on disk, not the 296 (0x0128) of a
// merge byte by byte.
TEST_F(WriteBackTest, ANumberBothChangedReachesTheFileWhole) {
  NodeWrites(2, [](UserRecord& r) { r.setCallCount(30); });
  Load(2);
  buffer.record.setCallCount(40);
  buffer.ModifiedFlag = true;
  NodeWrites(2, [](UserRecord& r) { r.setCallCount(300); });

  const WriteBackOutcome outcome = WriteBack(files, names, buffer);

  EXPECT_EQ(outcome.conflicts, std::vector{UserField::callCount});
  EXPECT_EQ(OnDisk(2).callCount(), 40);
}

// A node counting calls into the record as fast as it can while write-backs
// of the operator's access level go: none may put back a count the node had
// already replaced, as a write of the whole record read a moment before
// would.
TEST_F(WriteBackTest, ANodesWriteBetweenTheReadAndTheWriteSurvives) {
  const int fd = ::open(folder.Host("USER.BBS").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  const off_t at = static_cast<off_t>(2 * kStride + kDosLayout[UserField::callCount].offset);
  std::atomic<bool> stop = false;
  std::atomic<int> reverted = 0;
  std::array<std::uint8_t, 2> count{}, now{};
  ASSERT_EQ(::pread(fd, count.data(), count.size(), at), 2);
  std::thread node([&] {
    for (std::uint16_t n = 1; !stop; ++n) {
      if (::pread(fd, now.data(), now.size(), at) == 2 && now != count) ++reverted;
      StoreWord(count, 0, n);
      if (::pwrite(fd, count.data(), count.size(), at) != 2) ++reverted;
    }
  });
  std::uint16_t level = 100;
  for (int i = 0; i < 1000 && reverted == 0; ++i) {
    OperatorSetsAccessLevel(++level);
    if (WriteBack(files, names, buffer).result == WriteBackResult::kFailed) break;
  }
  stop = true;
  node.join();
  ::close(fd);

  EXPECT_EQ(reverted, 0);
  EXPECT_EQ(OnDisk(2).accessLevel(), level);
  EXPECT_FALSE(buffer.ModifiedFlag);
}

TEST_F(WriteBackTest, TheIndexEntryChangesOnlyWithTheOperatorsNames) {
  const struct {
    const char* why;
    std::function<void(UserRecord&)> by_operator, by_node;
    std::string name, alias;  // whose hashes the entry holds afterwards; empty: untouched
  } cases[] = {
      {"the node renamed, the operator did not", [](UserRecord& r) { r.setCity("Lund"); },
       [](UserRecord& r) { r.setAlias("Night Owl"); }, "", ""},
      {"the operator renamed, the node changed the alias",
       [](UserRecord& r) { r.setUserName("Joe Sysop"); },
       [](UserRecord& r) { r.setAlias("Night Owl"); }, "Joe Sysop", "Night Owl"},
  };
  for (const auto& c : cases) {
    WriteUsers(4, kStride);
    // A filler that no hash is expected to match, so an entry left alone can be told from one
    // rewritten.
    const std::vector<std::uint8_t> index(4 * 8, 0x33);
    WriteBytes(folder.Host("USER.IDX"), index);
    Load(2);
    c.by_operator(buffer.record);
    buffer.ModifiedFlag = true;
    NodeWrites(2, c.by_node);

    ASSERT_EQ(WriteBack(files, names, buffer).result, WriteBackResult::kMerged) << c.why;

    std::vector<std::uint8_t> expected = index;
    if (!c.name.empty()) {
      // Entry 2 starts at 2 * 8 = 16, with the name's hash first and the alias's four bytes on.
      // The alias expected here is the node's: the entry must be built from the merged record, not
      // from the operator's copy.
      StoreLong(expected, 16, NameHash(c.name, IndexHashBytes::kSignExtended));
      StoreLong(expected, 20, NameHash(c.alias, IndexHashBytes::kSignExtended));
    }
    EXPECT_EQ(Bytes("USER.IDX"), expected) << c.why;
  }
}

TEST_F(WriteBackTest, ARecordNoLongerInItsPlaceIsNotWritten) {
  const struct {
    const char* why;
    std::function<void()> change_file;
  } cases[] = {
      {"the file cut inside the record",
       [&] {
         std::vector<std::uint8_t> file = Bytes();
         // The file ends at byte 1260, so 300 of the record's 460 bytes are left.
         file.resize(2 * kStride + 300);
         WriteBytes(folder.Host("USER.BBS"), file);
       }},
      {"the file cut before the record",
       [&] {
         std::vector<std::uint8_t> file = Bytes();
         file.resize(kStride);
         WriteBytes(folder.Host("USER.BBS"), file);
       }},
      {"another user in its place (the file packed or sorted)",
       [&] { NodeWrites(2, [](UserRecord& r) { r = MakeUser(3, kStride); }); }},
  };
  for (const auto& c : cases) {
    WriteUsers(4, kStride);
    Load(2);
    OperatorSetsAccessLevel(100);
    c.change_file();
    // Read after the file was changed, since the comparison is with what WriteBack found, not with
    // what was loaded.
    const std::vector<std::uint8_t> before = Bytes();
    const UserRecord edited = buffer.record;

    EXPECT_EQ(WriteBack(files, names, buffer).result, WriteBackResult::kRecordGone) << c.why;

    EXPECT_EQ(Bytes(), before) << c.why << ": no byte written";
    EXPECT_EQ(buffer.record, edited) << c.why;
    EXPECT_TRUE(buffer.ModifiedFlag) << c.why;
  }
}

TEST_F(WriteBackTest, AWriteBackThatFailsLeavesFileAndEditAsTheyWere) {
  const struct {
    const char* why;
    std::function<std::unique_ptr<testing::WriteProtectedFile>()> spoil;
    std::string reason;
  } cases[] = {
      {"a write-protected file",
       [&] { return std::make_unique<testing::WriteProtectedFile>(folder / "USER.BBS"); },
       "Operation not permitted"},
      {"the file deleted",
       [&] {
         std::filesystem::remove(folder / "USER.BBS");
         // No guard object is needed here, and the null also tells the loop that there is no file
         // left to compare.
         return nullptr;
       },
       "No such file or directory"},
      {"a folder in the file's place",
       [&] {
         std::filesystem::remove(folder / "USER.BBS");
         std::filesystem::create_directory(folder / "USER.BBS");
         return nullptr;
       },
       "Is a directory"},
  };
  for (const auto& c : cases) {
    // The case before may have left a folder under this name, which WriteUsers could not write
    // over as a file.
    std::filesystem::remove_all(folder / "USER.BBS");
    WriteUsers(4, kStride);
    Load(2);
    OperatorSetsAccessLevel(100);
    const std::vector<std::uint8_t> before = Bytes();
    const UserRecord edited = buffer.record;
    {
      // Held until the end of the block, so the protection is still on while WriteBack runs.
      const auto spoiled = c.spoil();

      const WriteBackOutcome outcome = WriteBack(files, names, buffer);

      EXPECT_EQ(outcome.result, WriteBackResult::kFailed) << c.why;
      EXPECT_EQ(outcome.file, "USER.BBS") << c.why;
      EXPECT_EQ(outcome.reason, c.reason) << c.why;
      EXPECT_EQ(buffer.record, edited) << c.why;
      // The base must survive a failure too: the next try compares the file with it.
      EXPECT_EQ(buffer.loaded, MakeUser(2, kStride)) << c.why;
      EXPECT_TRUE(buffer.ModifiedFlag) << c.why;
      if (spoiled) {
        EXPECT_EQ(Bytes(), before) << c.why;
      }
    }
  }
}

// USER.IDX for the four users as the BBS writes it, every entry in step.
std::vector<std::uint8_t> IndexInStep() {
  std::vector<std::uint8_t> index(4 * 8);
  for (int n = 0; n < 4; ++n) {
    const UserRecord user = MakeUser(n, kStride);
    StoreLong(index, 8 * n, NameHash(user.userName(), IndexHashBytes::kSignExtended));
    StoreLong(index, 8 * n + 4, NameHash(user.alias(), IndexHashBytes::kSignExtended));
  }
  return index;
}

// The record and its index entry never disagree: the entry goes first, a
// record held back when it cannot, and the entry put back when the record
// cannot be written.
TEST_F(WriteBackTest, ARenameThatCannotBeWrittenWholeLeavesRecordAndIndexEntryInStep) {
  const struct {
    const char* why;
    std::string spoiled;  // the file that refuses writes
    IndexEntry index;
  } cases[] = {
      {"a write-protected index", "USER.IDX", IndexEntry::kNotWritten},
      {"a write-protected user file", "USER.BBS", IndexEntry::kInStep},
  };
  for (const auto& c : cases) {
    WriteUsers(4, kStride);
    WriteBytes(folder.Host("USER.IDX"), IndexInStep());
    Load(2);
    buffer.record.setUserName("Joe Sysop");
    buffer.ModifiedFlag = true;
    const std::vector<std::uint8_t> user_file = Bytes();
    {
      testing::WriteProtectedFile locked(folder / c.spoiled);

      const WriteBackOutcome outcome = WriteBack(files, names, buffer);

      EXPECT_EQ(outcome.result, WriteBackResult::kFailed) << c.why;
      EXPECT_EQ(outcome.file, c.spoiled) << c.why;
      EXPECT_EQ(outcome.reason, "Operation not permitted") << c.why;
      EXPECT_EQ(outcome.index, c.index) << c.why;
      EXPECT_EQ(Bytes(), user_file) << c.why;
      EXPECT_EQ(Bytes("USER.IDX"), IndexInStep()) << c.why;
      EXPECT_TRUE(buffer.ModifiedFlag) << c.why;
    }
    ASSERT_EQ(WriteBack(files, names, buffer).result, WriteBackResult::kWritten) << c.why;
    EXPECT_EQ(OnDisk(2), buffer.record) << c.why;
    std::vector<std::uint8_t> renamed = IndexInStep();
    StoreLong(renamed, 16, NameHash("Joe Sysop", IndexHashBytes::kSignExtended));
    EXPECT_EQ(Bytes("USER.IDX"), renamed) << c.why;
  }
}

// An entry that cannot be put back after the record failed is said: the
// index then holds the new name while the record keeps the old one. The
// index turns write-protected as soon as it holds the new name.
TEST_F(WriteBackTest, AnIndexEntryThatCannotBePutBackIsSaid) {
  WriteBytes(folder.Host("USER.IDX"), IndexInStep());
  const std::uint32_t new_hash = NameHash("Joe Sysop", IndexHashBytes::kSignExtended);
  std::unique_ptr<testing::WriteProtectedFile> index_locked;
  const Files watched(DosNames(
      [&](const std::string&) -> std::optional<std::string> {
        const std::vector<std::uint8_t> index = Bytes("USER.IDX");
        if (!index_locked && LoadLong(index, 16) == new_hash) {
          index_locked = std::make_unique<testing::WriteProtectedFile>(folder / "USER.IDX");
        }
        return folder.path();
      },
      folder.path()));
  const UserFileNames on_drive{"C:\\USER.BBS", "C:\\USER"};
  buffer.record.setUserName("Joe Sysop");
  buffer.ModifiedFlag = true;
  const std::vector<std::uint8_t> user_file = Bytes();
  testing::WriteProtectedFile locked(folder / "USER.BBS");

  const WriteBackOutcome outcome = WriteBack(watched, on_drive, buffer);

  EXPECT_EQ(outcome.result, WriteBackResult::kFailed);
  EXPECT_EQ(outcome.file, "C:\\USER.BBS");
  EXPECT_EQ(outcome.index, IndexEntry::kAhead);
  EXPECT_TRUE(index_locked);
  EXPECT_EQ(Bytes(), user_file);
  EXPECT_TRUE(buffer.ModifiedFlag);
}

// The operator's new description goes to the description file first and
// the record then points at it; once the file has taken it, a record that
// fails takes the same entry at the next try, not a second one.
TEST_F(WriteBackTest, APendingDescriptionIsAppendedOnceBeforeTheRecord) {
  WriteBytes(folder.Host("USER.EXT"), std::string("M!"));
  buffer.PendingDescription = "Likes chess";
  buffer.ModifiedFlag = true;
  {
    testing::WriteProtectedFile locked(folder / "USER.BBS");
    const WriteBackOutcome outcome = WriteBack(files, names, buffer);
    EXPECT_EQ(outcome.result, WriteBackResult::kFailed);
    EXPECT_EQ(outcome.file, "USER.BBS");
  }
  EXPECT_EQ(buffer.record.descriptionOffset(), 2);
  EXPECT_EQ(WriteBack(files, names, buffer).result, WriteBackResult::kWritten);

  EXPECT_EQ(OnDisk(2).descriptionOffset(), 2);
  // The head, then the owner (the user's slot 2), the length and the text.
  const std::string entry("M!\x02\x00\x0C\x00Likes chess\0", 18);
  EXPECT_EQ(Bytes("USER.EXT"), std::vector<std::uint8_t>(entry.begin(), entry.end()));
  EXPECT_FALSE(buffer.PendingDescription);
  EXPECT_FALSE(buffer.ModifiedFlag);
}

TEST_F(WriteBackTest, ARecordWrittenInPartIsPutBack) {
  OperatorSetsAccessLevel(100);
  // The name comes first in the layout, ahead of the access level, so even a write cut short has
  // changed bytes on disk that need putting back.
  buffer.record.setUserName("Joe Sysop");
  const std::vector<std::uint8_t> before = Bytes();
  WriteBackOutcome outcome;
  {
    // The file may not grow past the middle of the record: the write goes
    // in part, then fails, as on a disk that filled up.
    testing::FullDisk limit(2 * kStride + 200);
    // The limit lies at byte 1160, 200 bytes into the record that starts at 960. Putting the old
    // bytes back stays below it and can therefore succeed.
    outcome = WriteBack(files, names, buffer);
  }
  EXPECT_EQ(outcome.result, WriteBackResult::kFailed);
  EXPECT_EQ(outcome.reason, "File too large");
  EXPECT_EQ(Bytes(), before);
}

TEST_F(WriteBackTest, AFailedWriteGoesThroughAtTheNextTry) {
  OperatorSetsAccessLevel(100);
  {
    testing::WriteProtectedFile locked(folder / "USER.BBS");
    ASSERT_EQ(WriteBack(files, names, buffer).result, WriteBackResult::kFailed);
  }
  // The failed try changed neither the file nor buffer.loaded, so the two still agree and the
  // result is a plain write, not a merge.
  EXPECT_EQ(WriteBack(files, names, buffer).result, WriteBackResult::kWritten);
  EXPECT_EQ(OnDisk(2).accessLevel(), 100);
  EXPECT_FALSE(buffer.ModifiedFlag);
}

}  // namespace
}  // namespace tev
