/*
 * Exercises counting, loading, slot scanning and write-back of the user file against real files in
 * a scratch folder. The fixture's buffer carries the state between the calls: counting fills in
 * the stride and the last record number, loading picks the record for the current position, and
 * the write-back puts the edited record back in its place. A test therefore writes and counts the
 * file before it loads, and loads before it edits. Write-backs are judged mainly by comparing file
 * bytes with an image built by hand, so a byte changed in the wrong place fails the test. The last
 * part times one load and write-back in a small and a large file.
 */
#include "userfile/user_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>

#include "userfile/record_text.h"
#include "userfile/user_file_fixture.h"
#include "userfile/user_index.h"

namespace tev {
namespace {

using testing::FailureOf;
using testing::FilesIn;
using testing::MakeUser;
using testing::MakeUsers;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::UserFileImage;
using testing::UserFileTest;
using testing::WriteBytes;

// One file to count: records of the given stride, then extra_bytes of a record that is not whole.
// last is the number of the last whole record, counted from 0, so 10 records give 9 and a single
// record gives 0.
struct CountCase {
  int records;
  std::uint32_t stride;
  std::size_t extra_bytes;
  std::int32_t last;
};

TEST_F(UserFileTest, CountsWholeRecordsOfTheStrideOfRecordZero) {
  // The stride comes from record 0's length byte, which counts units of 20 bytes: 460 is stored as
  // 23, 480 as 24, and 5100 as 255, the largest value the byte holds. With stride 480 and 479
  // extra bytes the file has 5279 bytes, still one short of an eleventh record.
  const CountCase cases[] = {
      {10, 460, 0, 9},   {10, 460, 1, 9}, {10, 480, 0, 9},
      {10, 480, 479, 9}, {1, 460, 0, 0},  {3, 5100, 0, 2},
  };
  for (const CountCase& c : cases) {
    std::vector<std::uint8_t> image = UserFileImage(MakeUsers(c.records, c.stride), c.stride);
    image.resize(image.size() + c.extra_bytes, 0x55);
    WriteBytes(folder.Host("USER.BBS"), image);

    EXPECT_EQ(CountRecords(files, "USER.BBS", buffer), c.last);
    EXPECT_EQ(buffer.Stride, c.stride);
    EXPECT_EQ(buffer.record, MakeUser(0, c.stride)) << "the buffer holds record 0";
  }
}

TEST_F(UserFileTest, FilesThatCannotBeCountedEndTheProgram) {
  // The length byte of 0 gives no stride to divide the file size by, so this file ends the program
  // although its records are complete.
  UserRecord no_layout = MakeUser(0, 460);
  no_layout.setRecordLength20(0);
  std::vector<std::uint8_t> short_file = UserFileImage({MakeUser(0, 460)}, 460);
  // 300 bytes do not hold even one 460-byte record, which counts as an empty file just as zero
  // bytes do.
  short_file.resize(300);
  const struct {
    std::optional<std::vector<std::uint8_t>> bytes;
    Failure failure;
  } cases[] = {
      {std::nullopt, Failure::kUserFileOpen},
      {std::vector<std::uint8_t>{}, Failure::kUserFileEmpty},
      {UserFileImage({no_layout, no_layout}, 460), Failure::kUserFileUnknownLayout},
      {short_file, Failure::kUserFileEmpty},
  };
  for (const auto& c : cases) {
    // Each case starts without a file, so the one with no bytes meets a missing file. The result
    // is ignored because there may be nothing to delete.
    std::remove(folder.Host("USER.BBS").c_str());
    if (c.bytes) WriteBytes(folder.Host("USER.BBS"), *c.bytes);
    EXPECT_EQ(FailureOf([&] { CountRecords(files, "USER.BBS", buffer); }), c.failure);
  }
}

TEST_F(UserFileTest, LoadingMakesTheFlagAndKeyTexts) {
  std::vector<UserRecord> users = MakeUsers(5, 480);
  // The texts put the lowest bit first: 0x12 has bits 1 and 4 set, which gives Y at the second and
  // fifth letters.
  users[3].setFlags1(0x12);
  // 0x0181 has bits 0, 7 and 8 set. The text has eight letters, so bit 8 does not appear in it.
  users[3].setFlags2(0x0181);
  users[3].setKeys(0x101);
  WriteUserFile(users, 480);
  // Set before the load, so that a load which cleared the flag would be noticed.
  buffer.ModifiedFlag = true;

  Load(3);

  EXPECT_EQ(buffer.record, users[3]);
  EXPECT_EQ(buffer.Flags1Text, "NYNNYNNN");
  EXPECT_EQ(buffer.Flags2Text, "YNNNNNNY");
  EXPECT_EQ(buffer.KeysText, KeysText(0x101));
  EXPECT_TRUE(buffer.ModifiedFlag) << "loading leaves the flag alone";
}

TEST_F(UserFileTest, ALoadThatFailsEndsTheProgram) {
  WriteUsers(3, 460);
  // Three records have the positions 0 to 2, so position 3 starts right at the end of the file: it
  // opens, but there is nothing to read.
  EXPECT_EQ(FailureOf([&] { Load(3); }), Failure::kUserFileRead);
  std::remove(folder.Host("USER.BBS").c_str());
  EXPECT_EQ(FailureOf([&] { Load(0); }), Failure::kUserFileOpen);
}

TEST_F(UserFileTest, WriteBackChangesOnlyTheRecordsOwnBytes) {
  WriteUsers(4, 480);
  const std::vector<std::uint8_t> before = Bytes();
  Load(2);
  buffer.record.setCity("Springfield");
  buffer.ModifiedFlag = true;

  EXPECT_EQ(WriteBack(files, names, buffer).result, WriteBackResult::kWritten);

  std::vector<std::uint8_t> expected = before;
  // Record 2 starts at byte 960 and its image ends at 1420; bytes 1420 to 1439 keep their 0xEE
  // filler.
  std::copy(buffer.record.image().begin(), buffer.record.image().end(), expected.begin() + 2 * 480);
  EXPECT_EQ(Bytes(), expected) << "the 20 bytes past the image and the other records stay";
  // Guards the comparison above: if the edit changed no byte, a write-back that did nothing would
  // pass as well.
  EXPECT_NE(expected, before);
  EXPECT_FALSE(buffer.ModifiedFlag);
}

TEST_F(UserFileTest, ASortedViewMapsDisplayPositionsToPhysicalRecords) {
  WriteUsers(5, 460);
  // The index is the position on display and the value the physical record: position 0 shows
  // record 4, position 1 shows record 2.
  buffer.RecordOrder = {4, 2, 0, 1, 3};
  buffer.PrimarySortKey = 1;

  Load(0);
  EXPECT_EQ(buffer.record, MakeUser(4, 460));

  const std::vector<std::uint8_t> before = Bytes();
  Load(1);
  buffer.record.setCity("Moved");
  EXPECT_EQ(WriteBack(files, names, buffer).result, WriteBackResult::kWritten);
  std::vector<std::uint8_t> expected = before;
  // The edit was made at position 1, so it must land in physical record 2, at byte 920, and not in
  // record 1.
  std::copy(buffer.record.image().begin(), buffer.record.image().end(), expected.begin() + 2 * 460);
  EXPECT_EQ(Bytes(), expected);

  buffer.PrimarySortKey = 0;
  Load(0);
  EXPECT_EQ(buffer.record, MakeUser(0, 460)) << "the order is ignored without a sort key";
}

TEST(PhysicalRecord, PositionsBeyondTheOrderArePhysicalNumbers) {
  RecordBuffer b;
  b.RecordOrder = {1, 0};
  b.PrimarySortKey = 2;
  EXPECT_EQ(PhysicalRecord(b, 0), 1);
  EXPECT_EQ(PhysicalRecord(b, 1), 0);
  // The order has two entries, so position 2 lies past its end and stands for itself, sort key or
  // not.
  EXPECT_EQ(PhysicalRecord(b, 2), 2);
  b.PrimarySortKey = 0;
  EXPECT_EQ(PhysicalRecord(b, 0), 0);
}

// The slot numbers in file order, one per record, and the slot the scan must offer.
struct SlotCase {
  std::vector<std::uint16_t> slots;
  std::uint16_t free;
};

TEST_F(UserFileTest, ScanSlotsFindsTheFirstGapOrTheCount) {
  // Slots are sorted as signed 16-bit numbers and walked upward from the smallest to the first
  // gap. Without a gap the record count is offered, and if that is taken, the largest slot plus
  // one. So 5, 6, 7 gives 3, but 1, 2, 3 gives 4. In the last case the gap after -25536 is -25535,
  // which is 40001 unsigned.
  const SlotCase cases[] = {
      {{0, 1, 2, 4}, 3},
      {{4, 2, 1, 0}, 3},
      {{0, 1, 2, 3}, 4},
      {{5, 6, 7}, 3},  // the walk never looks below the smallest slot
      {{9}, 1},
      {{1}, 2},
      {{1, 2, 3}, 4},  // no gap and the count taken: one above the largest
      {{3, 1, 2}, 4},
      {{0, 1, 65535}, 3},      // 65535 sorts first as -1
      {{0, 2, 40000}, 40001},  // 40000 sorts first as -25536
  };
  for (const SlotCase& c : cases) {
    std::vector<UserRecord> users = MakeUsers(static_cast<int>(c.slots.size()), 480);
    for (std::size_t i = 0; i < users.size(); ++i) users[i].setLastReadIndex(c.slots[i]);
    WriteUserFile(users, 480);

    EXPECT_EQ(ScanSlots(files, "USER.BBS", buffer).free, c.free);
    EXPECT_EQ(buffer.record, users.back()) << "the buffer holds the last record";
  }
}

// A BBS node appended users after the scan: the slot found is kept unless one
// of them took it, and then found again over every record.
TEST_F(UserFileTest, CatchUpWithAppendsFindsTheSlotAgainWhenANewUserTookIt) {
  // The four users hold slots 0 to 3, so the scan finds 4. When an appended user takes 4, the
  // slots run from 0 to 4 and the new count, 5, is free; with 6, 4 and 5 appended they run to 6,
  // which leaves 7.
  const struct {
    const char* why;
    std::vector<std::uint16_t> appended;  // the slots of the node's new users
    std::uint16_t free;
  } cases[] = {
      {"nothing appended", {}, 4},
      {"a new user on another slot", {9}, 4},
      {"a new user on the slot found", {4}, 5},
      {"new users on it and above", {6, 4, 5}, 7},
  };
  for (const auto& c : cases) {
    std::vector<UserRecord> users = WriteUsers(4, 480);
    SlotScan scan = ScanSlots(files, "USER.BBS", buffer);
    ASSERT_EQ(scan.free, 4);
    for (const std::uint16_t slot : c.appended) {
      users.push_back(MakeUser(static_cast<int>(users.size()), 480));
      users.back().setLastReadIndex(slot);
    }
    WriteBytes(folder.Host("USER.BBS"), UserFileImage(users, 480));
    const File file = *files.Open("USER.BBS", OpenMode::kReadWrite);

    // The scan knows four slots and is handed the new total, so it must take in the appended
    // records, also when the free slot stays the same.
    CatchUpWithAppends(file, buffer, users.size(), scan);

    EXPECT_EQ(scan.free, c.free) << c.why;
    EXPECT_EQ(scan.slots.size(), users.size()) << c.why;
  }
}

// The index beside the user file, one pattern entry per record.
std::vector<std::uint8_t> IndexPattern(std::size_t entries) {
  std::vector<std::uint8_t> bytes(entries * 8);
  // With the three entries used at most, all 24 bytes differ, so an entry written at a wrong
  // offset cannot match by chance.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(0x30 + i);
  return bytes;
}

TEST_F(UserFileTest, RenamingRewritesTheRecordsIndexEntry) {
  WriteUsers(3, 460);
  // The lower-case name checks that the index is found whatever the case of its name on the host.
  WriteBytes(folder.Host("user.idx"), IndexPattern(3));
  Load(1);
  buffer.record.setUserName("Joe Sysop");
  buffer.record.setAlias("a\x8E");

  EXPECT_EQ(WriteBack(files, names, buffer).result, WriteBackResult::kWritten);

  std::vector<std::uint8_t> expected = IndexPattern(3);
  // Two little-endian hashes, the name's and then the alias's. The alias shows the sign extension:
  // 0x8E counts as -114, so the hash is 97 * 16 - 114 = 1438, or 0x059E. Taken as unsigned it
  // would be 0x069E.
  const std::uint8_t entry[] = {0x70, 0x7A, 0x7B, 0x57, 0x9E, 0x05, 0x00, 0x00};
  std::copy(std::begin(entry), std::end(entry), expected.begin() + 8);
  EXPECT_EQ(Bytes("user.idx"), expected);
}

TEST_F(UserFileTest, ANewAliasAloneRewritesTheEntryToo) {
  WriteUsers(3, 460);
  WriteBytes(folder.Host("USER.IDX"), IndexPattern(3));
  Load(2);
  buffer.record.setAlias("Joe Sysop");

  EXPECT_EQ(WriteBack(files, names, buffer).result, WriteBackResult::kWritten);

  const std::vector<std::uint8_t> idx = Bytes("USER.IDX");
  // The name did not change, yet its half of the entry is expected as a real hash in place of the
  // pattern: the entry is rewritten whole.
  const std::uint32_t name = NameHash("User 2", IndexHashBytes::kSignExtended);
  const std::vector<std::uint8_t> entry = {static_cast<std::uint8_t>(name),
                                           static_cast<std::uint8_t>(name >> 8),
                                           static_cast<std::uint8_t>(name >> 16),
                                           static_cast<std::uint8_t>(name >> 24),
                                           0x70,
                                           0x7A,
                                           0x7B,
                                           0x57};
  EXPECT_EQ(std::vector<std::uint8_t>(idx.begin() + 16, idx.end()), entry);
  // The pattern depends only on the byte's position, so a pattern of two entries equals the first
  // 16 bytes of one of three.
  EXPECT_EQ(std::vector<std::uint8_t>(idx.begin(), idx.begin() + 16),
            std::vector<std::uint8_t>(IndexPattern(2)));
}

TEST_F(UserFileTest, TheIndexStaysWhenNoEntryNeedsRewriting) {
  WriteUsers(3, 460);
  // In the second case the length 11 is passed because a plain literal would end at the NUL and
  // lose the junk. In the third the index has 8 bytes, and the entry of record 1 would start right
  // at its end; the index is not extended for it.
  const struct {
    const char* why;
    std::size_t entries;
    std::int32_t record;
    std::string new_name;  // empty: the name stays
    bool restore_mode;
  } cases[] = {
      {"name unchanged", 3, 1, "", false},
      {"only bytes after the name's NUL differ", 3, 1, std::string("User 1\0junk", 11), false},
      {"index ends before the record", 1, 1, "Joe Sysop", false},
      {"restore mode edits the purged-users file", 3, 0, "Joe Sysop", true},
  };
  for (const auto& c : cases) {
    WriteBytes(folder.Host("USER.IDX"), IndexPattern(c.entries));
    WriteBytes(folder.Host("USER.PRG"), UserFileImage(MakeUsers(3, 460), 460));
    // Only the user file's path changes; the index base name stays USER, so a write-back that
    // ignored restore mode would reach USER.IDX.
    names.path = c.restore_mode ? "USER.PRG" : "USER.BBS";
    buffer.RestoreMode = c.restore_mode;
    Load(c.record);
    // Gives every case a change to write, so the check of the record below means something even
    // where the name stays.
    buffer.record.setCity("Elsewhere");
    if (!c.new_name.empty()) buffer.record.setUserName(c.new_name);

    EXPECT_EQ(WriteBack(files, names, buffer).result, WriteBackResult::kWritten) << c.why;

    EXPECT_EQ(Bytes("USER.IDX"), IndexPattern(c.entries)) << c.why;
    UserRecord written;
    std::vector<std::uint8_t> file = Bytes(names.path);
    std::copy_n(file.begin() + c.record * 460, 460, written.image().begin());
    EXPECT_EQ(written, buffer.record) << c.why << ": the record is written all the same";
  }
}

TEST_F(UserFileTest, OnlyAMissingIndexMeansNoIndex) {
  const struct {
    const char* why;
    std::function<void()> make_index;
    WriteBackResult result;
    std::string reason;
  } cases[] = {
      {"no index", [] {}, WriteBackResult::kWritten, ""},
      // Stands for any index that is there but will not open (permissions,
      // too many open files, an I/O error), also when the tests run as root.
      {"a folder in the index's place",
       [&] { std::filesystem::create_directory(folder.Host("USER.IDX")); },
       WriteBackResult::kFailed, "Is a directory"},
  };
  for (const auto& c : cases) {
    WriteUsers(3, 460);
    // Clears a folder as well as a file, and does not mind if there is neither.
    std::filesystem::remove_all(folder.Host("USER.IDX"));
    c.make_index();
    Load(1);
    // A changed name makes the index entry due for rewriting, which is what brings the index into
    // play.
    buffer.record.setUserName("Joe Sysop");
    buffer.ModifiedFlag = true;
    const UserRecord edited = buffer.record;
    const bool written = c.result == WriteBackResult::kWritten;

    const WriteBackOutcome outcome = WriteBack(files, names, buffer);

    EXPECT_EQ(outcome.result, c.result) << c.why;
    EXPECT_EQ(outcome.reason, c.reason) << c.why;
    const std::vector<std::uint8_t> file = Bytes();
    // A failed index holds the record back too, so the file must still have the user as first
    // written.
    const UserRecord& on_disk = written ? edited : MakeUser(1, 460);
    EXPECT_TRUE(std::equal(on_disk.image().begin(), on_disk.image().end(), file.begin() + 460))
        << c.why << ": the record goes only with its index entry";
    // Holds for both cases: a missing index is not created by the write-back.
    EXPECT_FALSE(std::filesystem::is_regular_file(folder.Host("USER.IDX"))) << c.why;
    if (c.result == WriteBackResult::kFailed) {
      EXPECT_EQ(outcome.file, "USER.IDX");
      EXPECT_TRUE(buffer.ModifiedFlag) << "the next move tries the index again";
      // The record as loaded is kept as well, so the next try still compares the edit with the
      // right starting point.
      EXPECT_EQ(buffer.loaded, MakeUser(1, 460));
    }
  }
}

// The fastest of a few rounds of loading the last record, renaming it and
// writing it back (index entry included), in microseconds.
double LastRecordRoundTrip(int users) {
  ScratchFolder folder;
  const Files files = FilesIn(folder.path());
  std::vector<UserRecord> records = MakeUsers(users, 480);
  WriteBytes(folder.Host("USER.BBS"), UserFileImage(records, 480));
  WriteBytes(folder.Host("USER.IDX"), std::vector<std::uint8_t>(users * 8u));
  const UserFileNames names{"USER.BBS", "USER"};
  RecordBuffer buffer;
  buffer.LastRecord = CountRecords(files, names.path, buffer);
  double best = 1e9;
  // The fastest round counts, since other work on the machine can only make a round slower.
  for (int round = 0; round < 20; ++round) {
    const auto start = std::chrono::steady_clock::now();
    buffer.CurrentRecord = buffer.LastRecord;
    LoadCurrent(files, names, buffer);
    // The name differs in every round, so each one has an index entry to rewrite.
    buffer.record.setUserName("Renamed " + std::to_string(round));
    EXPECT_EQ(WriteBack(files, names, buffer).result, WriteBackResult::kWritten);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

TEST(UserFileTiming, OneRecordCostsTheSameWhateverTheFileSize) {
  const double small = LastRecordRoundTrip(10);
  const double large = LastRecordRoundTrip(65000);
  std::printf("load + write back of the last record: 10 users %.1f us, 65,000 users %.1f us\n",
              small, large);
  // Reading or writing the whole 31 MB file would take tens of milliseconds.
  EXPECT_LT(large, 2000.0);
  // The fixed 200 us keep a very quick small run from setting a limit that mere noise would break:
  // 20 us for 10 users allows 280 us for 65,000.
  EXPECT_LT(large, small * 4 + 200.0);
}

}  // namespace
}  // namespace tev
