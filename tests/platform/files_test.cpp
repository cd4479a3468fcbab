/*
 * Exercises file access through DOS names on real files in a scratch folder: reading and writing
 * at offsets, whole texts and streams, appending, replacing and deleting. Each test puts bytes on
 * disk by a separate helper, acts through Files under a name that often differs in case, and then
 * looks at the disk or the result. Much of it is about telling outcomes apart: an empty file from
 * a failed read, a missing name from one that cannot be opened as a file. Failures are provoked
 * with an unreadable file and a size limit that lasts as long as its guard object.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "bbs_builder/bbs_tree.h"
#include "support/bytes.h"
#include "support/full_disk.h"
#include "support/scratch_folder.h"
#include "support/unreadable_file.h"

namespace tev {
namespace {

using testing::FileBytes;

class FilesTest : public ::testing::Test {
 protected:
  testing::ScratchFolder folder;
  std::string root = folder.Host();
  // No drive is mapped here, so plain names resolve below root; it must stay the last member
  // because it is built from root.
  Files files{DosNames([](const std::string&) { return std::nullopt; }, root)};
};

TEST_F(FilesTest, ReadsAndWritesAtOffsetsWithoutTouchingTheRest) {
  testing::WriteBytes(root + "/data.bin", "0123456789");
  auto file = files.Open("DATA.BIN", OpenMode::kWrite);
  ASSERT_TRUE(file);
  const std::uint8_t bytes[] = {'a', 'b'};
  EXPECT_TRUE(file->WriteAt(4, bytes));
  // Lets go of the open file before its bytes are checked by another route.
  file.reset();
  EXPECT_EQ(FileBytes(root + "/data.bin"), "0123ab6789");

  auto reader = files.Open("data.bin", OpenMode::kRead);
  ASSERT_TRUE(reader);
  std::uint8_t buffer[8] = {};
  // Eight bytes are asked for at offset 6 of a ten-byte file; the four that remain are a short
  // count, not a failure.
  EXPECT_EQ(reader->ReadAt(6, buffer), 4u);
  EXPECT_EQ(std::string(buffer, buffer + 4), "6789");
  EXPECT_EQ(reader->Length(), 10u);
}

// A failed read gives nullopt and the end of the file gives 0. A caller that mixed them up would
// take a damaged file for a short or empty one.
TEST_F(FilesTest, AReadThatFailsIsNoEndOfTheFile) {
  testing::MakeUnreadable(root + "/bad.bin");
  ASSERT_TRUE(files.Exists("BAD.BIN"));
  auto file = files.Open("BAD.BIN", OpenMode::kRead);
  ASSERT_TRUE(file);
  std::uint8_t buffer[8] = {};
  EXPECT_EQ(file->ReadAt(0, buffer), std::nullopt);
  EXPECT_EQ(files.ReadLines("BAD.BIN"), std::nullopt);

  testing::WriteBytes(root + "/empty.bin", "");
  EXPECT_EQ(files.Open("EMPTY.BIN", OpenMode::kRead)->ReadAt(0, buffer), 0u);
  EXPECT_EQ(files.ReadLines("EMPTY.BIN"), std::vector<std::string>{});
}

TEST_F(FilesTest, OpenModes) {
  EXPECT_FALSE(files.Open("MISSING.BIN", OpenMode::kRead));
  EXPECT_FALSE(files.Open("MISSING.BIN", OpenMode::kWrite));
  auto created = files.Open("New.Bin", OpenMode::kCreate);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->Length(), 0u);
  EXPECT_TRUE(std::filesystem::exists(root + "/New.Bin"));
  std::filesystem::create_directory(root + "/folder");
  // The system itself lets a folder be opened for reading, so Open has to refuse it on its own
  // account.
  EXPECT_FALSE(files.Open("FOLDER", OpenMode::kRead));
  EXPECT_FALSE(files.Exists("FOLDER"));
}

// What a text may be read from besides a file: a FIFO and a device, but
// never a folder; the stream reader takes them one read after the other.
TEST_F(FilesTest, StreamsAreReadableWhereOnlyFilesExist) {
  testing::WriteBytes(root + "/text.txt", "one\r\ntwo\x1a three");
  ASSERT_EQ(::mkfifo((root + "/pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(root + "/folder");
  struct Case {
    std::string name;
    bool exists, readable;
    std::optional<std::vector<std::string>> lines;  // nullopt: not read
  } cases[] = {
      {"TEXT.TXT", true, true, std::vector<std::string>{"one", "two"}},
      {"/dev/null", false, true, std::vector<std::string>{}},
      {"PIPE", false, true, std::nullopt},
      {"FOLDER", false, false, std::nullopt},
      {"MISSING.TXT", false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files.Exists(c.name), c.exists) << c.name;
    EXPECT_EQ(files.Readable(c.name), c.readable) << c.name;
    // The FIFO is readable but has no expected lines: reading it here would block for ever, as
    // nobody has opened its other end yet.
    if (c.lines || !c.readable) {
      EXPECT_EQ(files.ReadStreamLines(c.name), c.lines) << c.name;
    }
  }
  // The reader waits for the FIFO's writer.
  std::thread writer([&] { std::ofstream(root + "/pipe") << "through\nthe FIFO"; });
  EXPECT_EQ(files.ReadStreamLines("PIPE"), (std::vector<std::string>{"through", "the FIFO"}));
  // A thread still joinable when it is destroyed ends the whole program.
  writer.join();
}

TEST_F(FilesTest, AStreamsBytesAreReadAsTheyAre) {
  // The length is given because a plain C string would stop at the zero byte. Unlike the line
  // readers, ReadStream keeps the CR and does not stop at 0x1A.
  testing::WriteBytes(root + "/text.txt", std::string("one\r\ntwo\x1a\0three", 14));
  EXPECT_EQ(files.ReadStream("TEXT.TXT"), std::string("one\r\ntwo\x1a\0three", 14));
  EXPECT_EQ(files.ReadStream("/dev/null"), "");
  std::filesystem::create_directory(root + "/folder");
  EXPECT_EQ(files.ReadStream("FOLDER"), std::nullopt);
  EXPECT_EQ(files.ReadStream("MISSING.TXT"), std::nullopt);
}

// The text belongs to the latest failure, so it is read straight after the call that failed. A
// folder must give its reason in read mode too, where the system's own open would have succeeded.
TEST_F(FilesTest, AFailedOpenOrWriteSaysWhy) {
  EXPECT_FALSE(files.Open("MISSING.BIN", OpenMode::kReadWrite));
  EXPECT_EQ(FileErrorText(), "No such file or directory");
  std::filesystem::create_directory(root + "/folder");
  for (const OpenMode mode : {OpenMode::kRead, OpenMode::kReadWrite}) {
    EXPECT_FALSE(files.Open("FOLDER", mode));
    EXPECT_EQ(FileErrorText(), "Is a directory");
  }
  testing::WriteBytes(root + "/data.bin", std::string(100, 'd'));
  auto file = files.Open("DATA.BIN", OpenMode::kReadWrite);
  ASSERT_TRUE(file);
  const std::uint8_t bytes[] = {'a', 'b'};
  // Set up after the file is written, since its 100 bytes would not fit under the limit of 50. The
  // write at offset 60 lies inside the file but beyond the limit, and so fails.
  testing::FullDisk full(50);
  EXPECT_FALSE(file->WriteAt(60, bytes));
  EXPECT_EQ(FileErrorText(), "File too large");
}

TEST_F(FilesTest, TruncateCutsTheFileBack) {
  testing::WriteBytes(root + "/data.bin", "0123456789");
  auto file = files.Open("DATA.BIN", OpenMode::kReadWrite);
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->Truncate(4));
  EXPECT_EQ(file->Length(), 4u);
  file.reset();
  EXPECT_EQ(FileBytes(root + "/data.bin"), "0123");
}

// Missing is not the opposite of Exists: a folder is neither missing nor an existing file.
TEST_F(FilesTest, OnlyANameThatNothingHasIsMissing) {
  testing::WriteBytes(root + "/data.bin", "0");
  std::filesystem::create_directory(root + "/folder");
  EXPECT_TRUE(files.Missing("NONE.BIN"));
  EXPECT_TRUE(files.Missing("DATA.BIN\\INSIDE.BIN"));  // below a file
  EXPECT_TRUE(files.Missing("NOWHERE\\DATA.BIN"));
  EXPECT_FALSE(files.Missing("data.bin"));
  EXPECT_FALSE(files.Missing("FOLDER"));  // exists, though no file opens
}

TEST_F(FilesTest, TextLinesReadWithAnyLineEndAndAppendedWithCrLf) {
  // The byte 0x1A ends the text, so "hidden" is not read, nor does an empty fourth line appear.
  testing::WriteBytes(root + "/text.txt", "one\r\ntwo\nthree\r\n\x1Ahidden");
  auto lines = files.ReadLines("TEXT.TXT");
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_TRUE(files.AppendLine("LOG.TXT", "first"));
  // The second spelling finds the LOG.TXT made by the first call, so both lines land in one file.
  EXPECT_TRUE(files.AppendLine("log.txt", "second"));
  EXPECT_EQ(FileBytes(root + "/LOG.TXT"), "first\r\nsecond\r\n");
  EXPECT_FALSE(files.ReadLines("NONE.TXT"));

  // Read to the end across blocks of 64 KiB.
  const std::string long_line(100000, 'x');
  testing::WriteBytes(root + "/long.txt", long_line + "\nlast");
  // The first line is longer than one block of 65536 bytes and must be joined from two; the last
  // counts although no line end follows it.
  EXPECT_EQ(files.ReadLines("LONG.TXT"), (std::vector<std::string>{long_line, "last"}));
}

TEST_F(FilesTest, ReplaceWritesANewFileWholeOrLeavesTheOldOne) {
  const std::vector<std::uint8_t> bytes(3000, 'n');
  ASSERT_TRUE(files.Replace("NEW.CFG", "NEW.C$$", bytes));
  EXPECT_EQ(FileBytes(root + "/NEW.CFG"), std::string(3000, 'n'));

  testing::WriteBytes(root + "/old.cfg", "old");
  // Narrow permissions, so that the check after the successful replacement can tell whether the
  // new file took over those of the old one.
  std::filesystem::permissions(
      root + "/old.cfg", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  {
    // 3000 bytes cannot be written under a limit of 1000. The inner block lifts the limit again
    // before the next attempt, which has to succeed.
    testing::FullDisk full(1000);
    EXPECT_FALSE(files.Replace("OLD.CFG", "OLD.C$$", bytes));
  }
  EXPECT_EQ(FileBytes(root + "/old.cfg"), "old");
  // A failed replacement also clears away its half-written temporary file.
  EXPECT_FALSE(std::filesystem::exists(root + "/OLD.C$$"));

  EXPECT_TRUE(files.Replace("OLD.CFG", "OLD.C$$", bytes));
  EXPECT_EQ(FileBytes(root + "/old.cfg"), std::string(3000, 'n'));
  EXPECT_EQ(std::filesystem::status(root + "/old.cfg").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_FALSE(std::filesystem::exists(root + "/OLD.C$$"));

  // A temporary name that is the file's own would destroy it first.
  EXPECT_FALSE(files.Replace("OLD.CFG", "old.cfg", bytes));
  EXPECT_EQ(FileBytes(root + "/old.cfg"), std::string(3000, 'n'));
}

TEST_F(FilesTest, Delete) {
  testing::WriteBytes(root + "/b.bak", "x");
  EXPECT_TRUE(files.Exists("b.bak"));
  EXPECT_TRUE(files.Delete("B.BAK"));
  EXPECT_FALSE(files.Exists("B.BAK"));
  EXPECT_FALSE(files.Delete("B.BAK"));
}

}  // namespace
}  // namespace tev
