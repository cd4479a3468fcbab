/*
 * Checks how the last-read files of the message areas are derived from the area data file, and how
 * the slots of given users in them are set to zero. AreaData() builds such a file in memory for
 * LastReadFiles(), which turns its records into pairs of path and slot size.
 * ExistingLastReadFiles() starts from a data file on disk instead and gives back the files that
 * exist; its results go straight into ClearSlots(). The tests share no state: those that write
 * make their own ScratchFolder.
 */
#include "maintenance/last_read_purge.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/bytes.h"
#include "support/real_bbs.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

using namespace std::string_literals;
using Files_ = std::vector<LastReadFile>;
using Bytes = std::vector<std::uint8_t>;

// The kind decides both the file name and the slot size: 1 gives LASTREAD.BBS in the area's folder
// with 2-byte slots, 2 gives the area's path plus .SQL with 4-byte slots.
constexpr std::uint8_t kMsg = 1, kSquish = 2;

// Stores the low byte first and overwrites in place, so at + 1 must already lie inside the vector.
// Bits above the sixteenth are dropped.
void PutWord(Bytes& bytes, std::size_t at, std::size_t value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

struct Area {
  std::uint8_t kind;
  std::string path;
  int overrides = 0;
};

// An area data file as the BBS writes it: a 4-byte header, then per area a
// 66-byte fixed part, the override entries and the heap, whose first string
// is the area's name and the second its path.
Bytes AreaData(const std::vector<Area>& areas, std::size_t override_size) {
  Bytes bytes{0x3F, 0x02, 0x49, 0x1A};
  for (const Area& area : areas) {
    const std::string heap = std::string("NAME") + '\0' + area.path + '\0';
    // The 0xEE filling stays in the override entries and in the fields not set below, so that a
    // walk with the wrong entry size does not land on a believable record.
    Bytes record(66 + override_size * static_cast<std::size_t>(area.overrides) + heap.size(), 0xEE);
    PutWord(record, 0, 66);
    PutWord(record, 2, static_cast<std::size_t>(area.overrides));
    PutWord(record, 4, heap.size());
    // 5 is the length of "NAME" with its zero byte, which is where the path begins in the heap.
    // Another name above needs another value here.
    PutWord(record, 12, 5);
    record[44] = area.kind;
    std::copy(heap.begin(), heap.end(), record.end() - static_cast<std::ptrdiff_t>(heap.size()));
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

// Paths come out in upper case with their own separators. A kMsg path gets its missing backslash,
// a kSquish path loses its trailing one, and the area of kind 7 yields nothing. Two areas that
// lead to the same file give two entries: duplicates are kept.
TEST(LastReadFiles, ComeFromTheAreasPathsByTheirKind) {
  const Files_ expected = {{"D:\\MSG\\AREA1\\LASTREAD.BBS", 2},
                           {"D:\\MSG\\AREA1\\LASTREAD.BBS", 2},
                           {"D:\\MSG\\SQ\\AREA1.SQL", 4},
                           {"D:\\MSG\\SQ\\AREA1.SQL", 4},
                           {"SPOOL/GENERAL/LASTREAD.BBS", 2}};
  const std::vector<Area> areas = {
      {kMsg, "D:\\MSG\\AREA1\\"},        {kMsg, "d:\\msg\\area1"}, {kSquish, "D:\\MSG\\SQ\\AREA1"},
      {kSquish, "D:\\MSG\\SQ\\AREA1\\"}, {7, "D:\\OTHER"},         {kMsg, "spool/general/"}};
  EXPECT_EQ(LastReadFiles(AreaData(areas, 8)), expected);
}

// Nothing tells the walk which entry size the file has. Area B's two entries make the difference 8
// bytes, so a wrong size misses the start of C, and C and D would be lost from the list.
TEST(LastReadFiles, OverrideEntriesAreEightOrTwelveBytesWhicheverWalksTheFile) {
  const std::vector<Area> areas = {
      {kSquish, "A"}, {kMsg, "B\\", 2}, {kSquish, "C", 1}, {kSquish, "D"}};
  const Files_ expected = {{"A.SQL", 4}, {"B\\LASTREAD.BBS", 2}, {"C.SQL", 4}, {"D.SQL", 4}};
  EXPECT_EQ(LastReadFiles(AreaData(areas, 8)), expected);
  EXPECT_EQ(LastReadFiles(AreaData(areas, 12)), expected);
}

TEST(LastReadFiles, TheBbsUnixBuildFilesWithTwelveByteOverrides) {
  // One area of the compiler's file has an override entry.
  EXPECT_EQ(LastReadFiles(testing::ReadBytes(testing::kRealBbs / "marea.dat")),
            (Files_{{"MSG/SQ/AREA1.SQL", 4},
                    {"MSG/SQ/AREA2.SQL", 4},
                    {"MSG/GENERAL/LASTREAD.BBS", 2},
                    {"MSG/SQ/MUFFIN.SQL", 4},
                    {"MSG/SQ/NETMAIL.SQL", 4},
                    {"MSG/SQ/USERS249.SQL", 4}}));
  EXPECT_EQ(LastReadFiles(testing::ReadBytes(testing::kRealBbsWritten / "unix/marea.dat")).at(2),
            (LastReadFile{"SPOOL/MSGBASE/GENERAL/LASTREAD.BBS", 2}));
}

TEST(LastReadFiles, ADamagedFileEndsTheWalkAtTheRecordThatCannotBeRead) {
  Bytes bytes = AreaData({{kSquish, "A"}, {kSquish, "B"}, {kSquish, "C"}}, 8);
  Bytes short_heap = bytes;
  short_heap.resize(short_heap.size() - 3);  // C's heap cut short
  EXPECT_EQ(LastReadFiles(short_heap), (Files_{{"A.SQL", 4}, {"B.SQL", 4}}));
  // Byte 4 is the first after the file header, so this is A's own length word. B and C are still
  // whole, but cannot be reached without it.
  PutWord(bytes, 4, 0);  // A's fixed length 0: no next record
  EXPECT_TRUE(LastReadFiles(bytes).empty());
  EXPECT_TRUE(LastReadFiles(Bytes{1, 2, 3}).empty());
}

TEST(ClearSlots, ZeroesTheSlotsThatLieInTheFileAndNothingElse) {
  // Slot n starts at byte n * slot_size, and that start decides whether it is cleared. In the
  // 10-byte file slot 2 starts at 8, so all four bytes are written and the file grows to 12. Slot
  // 4 of the 8-byte file starts at 8, its very end, and is skipped; the call still returns true.
  struct Case {
    const char* name;
    std::uint32_t slot_size;
    std::size_t length;
    std::vector<std::uint16_t> pointers;
    std::string after;  // "." a byte left as it was
  } cases[] = {
      {"type 1, slot 3 of 4", 2, 8, {3}, "......\0\0"s},
      {"type 1, slot 4 beyond", 2, 8, {4}, "........"},
      {"type 2, slot 2", 4, 12, {2}, std::string("........") + std::string(4, '\0')},
      {"type 2, half a slot in the file", 4, 10, {2}, "........" + std::string(4, '\0')},
      {"type 2, several", 4, 12, {0, 2, 9}, std::string(4, '\0') + "...." + std::string(4, '\0')},
  };
  for (const Case& c : cases) {
    testing::ScratchFolder folder;
    testing::WriteBytes(folder.Host("LR"), std::string(c.length, '.'));
    const Files files(DosNames(ProcessEnvironment(), folder.Host()));
    EXPECT_TRUE(ClearSlots(files, {"LR", c.slot_size}, c.pointers)) << c.name;
    EXPECT_EQ(testing::FileBytes(folder.Host("LR")), c.after) << c.name;
  }
}

TEST(ExistingLastReadFiles, WalkTheAreasRelativeToTheSystemPathAndSkipMissingFiles) {
  testing::ScratchFolder folder;
  std::filesystem::create_directories(folder.Host("bbs/spool/general"));
  testing::WriteBytes(
      folder.Host("bbs/marea.dat"),
      AreaData({{kMsg, "spool/general/"}, {kSquish, "SPOOL\\GONE"}, {kSquish, "spool/public"}},
               12));
  testing::WriteBytes(folder.Host("bbs/spool/general/lastread.bbs"), "AABBCC");
  testing::WriteBytes(folder.Host("bbs/spool/public.sql"), "AAAABBBBCCCC");
  const Files files(DosNames(ProcessEnvironment(), folder.Host()));
  // The data file is named without its .dat, and the areas' paths are taken from "bbs/". The names
  // found are the lower-case ones on disk, although LastReadFiles() gives upper case.
  const std::vector<LastReadFile> found = ExistingLastReadFiles(files, "bbs/marea", "bbs/");
  EXPECT_EQ(found, (std::vector<LastReadFile>{{folder.Host("bbs/spool/general/lastread.bbs"), 2},
                                              {folder.Host("bbs/spool/public.sql"), 4}}));
  for (const LastReadFile& file : found) {
    // The slots need not be in ascending order. With 2-byte slots, 2 and 1 cover bytes 2 to 5;
    // with 4-byte slots, bytes 4 to 11.
    EXPECT_TRUE(ClearSlots(files, file, std::vector<std::uint16_t>{2, 1}));
  }
  EXPECT_EQ(testing::FileBytes(folder.Host("bbs/spool/general/lastread.bbs")),
            std::string("AA") + std::string(4, '\0'));
  EXPECT_EQ(testing::FileBytes(folder.Host("bbs/spool/public.sql")), "AAAA" + std::string(8, '\0'));
}

// A last-read file that is a link could send the zeros into any file the
// purge (often run as root) can write: it is left alone, and so is its
// target.
TEST(ClearSlots, LeavesALinkAndWhatItPointsAt) {
  testing::ScratchFolder folder;
  testing::WriteBytes(folder.Host("passwd"), "root:x:0:0");
  std::filesystem::create_symlink(folder.Host("passwd"), folder.Host("LASTREAD.BBS"));
  const Files files(DosNames(ProcessEnvironment(), folder.Host()));
  // Slots 1 and 2 would cover bytes 2 to 5 of the ten in the target, so a write through the link
  // would show in the next check.
  EXPECT_FALSE(ClearSlots(files, {"LASTREAD.BBS", 2}, std::vector<std::uint16_t>{1, 2}));
  EXPECT_EQ(testing::FileBytes(folder.Host("passwd")), "root:x:0:0");
}

}  // namespace
}  // namespace tev
