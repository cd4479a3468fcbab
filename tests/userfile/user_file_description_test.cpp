/*
 * Tests how a user's description is kept in a file beside the user file and found through an
 * offset in the user record. Two fixed bytes open the file; each entry has a two-byte owner, a
 * two-byte length and the text with its NUL. AppendDescription adds an entry at the end and sets
 * the offset in the buffer's record, which WriteBack must then store. Reading goes from the offset
 * to the text and its three lines of 55 characters, either for one user or from the whole file
 * held in memory, and both ways must agree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/unreadable_file.h"
#include "userfile/description_texts.h"
#include "userfile/user_file.h"
#include "userfile/user_file_fixture.h"

namespace tev {
namespace {

using testing::WriteBytes;

// Builds one entry with both numbers low byte first. The length is passed apart from the text so
// that a case can claim more bytes than are there, and the caller supplies the closing NUL.
std::vector<std::uint8_t> Entry(std::uint16_t owner, std::uint16_t length,
                                const std::string& text) {
  std::vector<std::uint8_t> bytes(4 + text.size());
  bytes[0] = static_cast<std::uint8_t>(owner);
  bytes[1] = static_cast<std::uint8_t>(owner >> 8);
  bytes[2] = static_cast<std::uint8_t>(length);
  bytes[3] = static_cast<std::uint8_t>(length >> 8);
  std::copy(text.begin(), text.end(), bytes.begin() + 4);
  return bytes;
}

std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// With two bytes in front, the first entry lies at offset 2, which leaves 0 free to mean no
// description.
const std::vector<std::uint8_t> kHead = {'M', '!'};
// An unused line reads as 55 blanks, not as an empty string.
const std::string kBlankLine(55, ' ');

class DescriptionTest : public testing::UserFileTest {
 protected:
  void SetUp() override {
    WriteUsers(2, 460);
    Load(1);
    // The slot number becomes the owner in new entries. 42 differs from the record's position 1,
    // so a mix-up of the two would show.
    buffer.record.setLastReadIndex(42);
  }

  std::set<std::string> FolderNames() const {
    std::set<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
      found.insert(e.path().filename().string());
    }
    return found;
  }
};

TEST_F(DescriptionTest, ThreeFullLinesAreStoredWithLength166AndReadBackWhole) {
  const std::string text = std::string(55, 'a') + std::string(55, 'b') + std::string(55, 'c');

  ASSERT_TRUE(AppendDescription(files, "USER", text, buffer));

  EXPECT_EQ(buffer.record.descriptionOffset(), 2);
  // Three lines of 55 are 165 characters, and the NUL makes the length 166.
  EXPECT_EQ(Bytes("USER.EXT"), Concat({kHead, Entry(42, 166, text + '\0')}));
  // The new offset stands only in the buffer until it is written back, and Load reads the record
  // afresh. The text is cleared in between to prove that loading fetched it.
  ASSERT_EQ(WriteBack(files, names, buffer).result, WriteBackResult::kWritten);
  buffer.DescriptionText.clear();
  Load(1);
  EXPECT_EQ(buffer.DescriptionText, text);
  EXPECT_EQ(buffer.DescriptionLines[0], std::string(55, 'a'));
  EXPECT_EQ(buffer.DescriptionLines[1], std::string(55, 'b'));
  EXPECT_EQ(buffer.DescriptionLines[2], std::string(55, 'c'));
}

TEST_F(DescriptionTest, AnEntryOf166CharactersIsRefusedOnReading) {
  // One character above the limit: the append does not enforce it and stores length 167, and only
  // reading refuses the entry.
  ASSERT_TRUE(AppendDescription(files, "USER", std::string(166, 'x'), buffer));
  EXPECT_EQ(Bytes("USER.EXT"), Concat({kHead, Entry(42, 167, std::string(166, 'x') + '\0')}));

  // Stale text must not outlive a refused entry, or one user would show another's description.
  buffer.DescriptionText = "stale";
  ReadDescription(files, "USER", buffer);
  EXPECT_EQ(buffer.DescriptionText, "");
  EXPECT_EQ(buffer.DescriptionLines[0], kBlankLine);
}

TEST_F(DescriptionTest, TrailingBlanksAreDroppedAndLaterEntriesAppended) {
  std::string first = "Likes chess";
  first.resize(165, ' ');
  ASSERT_TRUE(AppendDescription(files, "USER", first, buffer));
  ASSERT_TRUE(AppendDescription(files, "USER", std::string(60, 'z'), buffer));

  // Eleven characters and the NUL remain of the 165 handed in, hence length 12.
  EXPECT_EQ(Bytes("USER.EXT"), Concat({kHead, Entry(42, 12, std::string("Likes chess") + '\0'),
                                       Entry(42, 61, std::string(60, 'z') + '\0')}));
  // The second entry starts behind the file's head, the first entry's four bytes and its 12 of
  // text, at 18. The first entry stays in the file although the record no longer points to it.
  EXPECT_EQ(buffer.record.descriptionOffset(), 2 + 4 + 12);
  ReadDescription(files, "USER", buffer);
  EXPECT_EQ(buffer.DescriptionLines[0], std::string(55, 'z'));
  // 60 characters fill the first line and leave five, padded to 55.
  EXPECT_EQ(buffer.DescriptionLines[1], "zzzzz" + std::string(50, ' '));
  EXPECT_EQ(buffer.DescriptionLines[2], kBlankLine);
}

TEST_F(DescriptionTest, ABlankTextClearsTheOffsetAndWritesNothing) {
  // A blank text means no description and counts as success. The old offset must go, or the record
  // would still point to an entry.
  buffer.record.setDescriptionOffset(99);
  EXPECT_TRUE(AppendDescription(files, "USER", std::string(165, ' '), buffer));
  EXPECT_EQ(buffer.record.descriptionOffset(), 0);
  EXPECT_EQ(FolderNames(), (std::set<std::string>{"USER.BBS"}));
}

TEST_F(DescriptionTest, AnUnusablePathFailsAndClearsTheOffset) {
  for (const char* base : {"NOWHERE\\USER", "OTHER"}) {
    buffer.record.setDescriptionOffset(99);
    EXPECT_FALSE(AppendDescription(files, base, "Hello", buffer)) << base;
    // Nothing of either name exists here and the offset is cleared; when the file's name is there
    // but will not open, as in the next test, the offset is kept.
    EXPECT_EQ(buffer.record.descriptionOffset(), 0) << base;
  }
  EXPECT_EQ(FolderNames(), (std::set<std::string>{"USER.BBS"}));
}

TEST_F(DescriptionTest, AFileThatCannotBeOpenedFailsAndKeepsTheOldOffset) {
  // A folder in the file's place makes the open fail even for root, which file permissions would
  // not.
  std::filesystem::create_directory(folder.Host("USER.EXT"));
  buffer.record.setDescriptionOffset(99);
  EXPECT_FALSE(AppendDescription(files, "USER", "Hello", buffer));
  EXPECT_EQ(buffer.record.descriptionOffset(), 99);
}

TEST_F(DescriptionTest, AnEmptyFileGetsItsHeadBeforeTheFirstEntry) {
  // Without its head the file would take the first entry at offset 0, which reads as no
  // description.
  WriteBytes(folder.Host("USER.EXT"), "");
  ASSERT_TRUE(AppendDescription(files, "USER", "Hi", buffer));
  EXPECT_EQ(buffer.record.descriptionOffset(), 2);
  EXPECT_EQ(Bytes("USER.EXT"), Concat({kHead, Entry(42, 3, std::string("Hi") + '\0')}));
}

TEST_F(DescriptionTest, TheFileIsOneWhateverTheCaseOfItsExtension) {
  for (const char* on_disk : {"USER.Ext", "user.ext"}) {
    // The round before left a file, and on a file system that tells case apart a second spelling
    // would lie beside it.
    std::filesystem::remove(folder.Host("USER.Ext"));
    std::filesystem::remove(folder.Host("user.ext"));
    WriteBytes(folder.Host(on_disk), kHead);

    EXPECT_EQ(DescriptionFileName(files, "USER"), on_disk);
    ASSERT_TRUE(AppendDescription(files, "USER", "Hi", buffer));
    EXPECT_EQ(Bytes(on_disk), Concat({kHead, Entry(42, 3, std::string("Hi") + '\0')}));
    ReadDescription(files, "USER", buffer);
    EXPECT_EQ(buffer.DescriptionText, "Hi");
    EXPECT_EQ(FolderNames(), (std::set<std::string>{"USER.BBS", on_disk}));
  }
}

TEST_F(DescriptionTest, TheNameKeepsTheFolderOfTheBase) {
  std::filesystem::create_directory(folder.Host("data"));
  EXPECT_EQ(DescriptionFileName(files, "DATA\\USER"), "DATA\\USER.EXT");
  WriteBytes(folder.Host("data/user.Ext"), kHead);
  // The file's own spelling replaces the last part of the name, while the folder stays as it was
  // asked for.
  EXPECT_EQ(DescriptionFileName(files, "DATA\\USER"), "DATA\\user.Ext");
}

TEST_F(DescriptionTest, BadEntriesReadAsAnEmptyDescription) {
  // Entries at 2 (length 0), 6 (length 1), 11 (length 167), 182 (length 2).
  const std::vector<std::uint8_t> file =
      Concat({kHead, Entry(1, 0, ""), Entry(1, 1, std::string(1, '\0')),
              Entry(1, 167, std::string(167, 'q')), Entry(1, 2, std::string("x") + '\0')});
  // An entry takes four bytes and its text: 2 + 4 + 0 = 6, 6 + 4 + 1 = 11, 11 + 4 + 167 = 182. Of
  // these lengths only the last, 2, is accepted.
  WriteBytes(folder.Host("USER.EXT"), file);
  // The file is 188 bytes long, so the offset two before its end leaves too little for an entry's
  // four leading bytes.
  const std::int32_t past_end = static_cast<std::int32_t>(file.size());
  const struct {
    std::int32_t offset;
    std::string text;
  } cases[] = {{182, "x"},         {2, ""}, {6, ""}, {11, ""}, {past_end, ""},
               {past_end - 2, ""}, {0, ""}, {-5, ""}};
  for (const auto& c : cases) {
    buffer.record.setDescriptionOffset(c.offset);
    // Even the good text is a single character, so the second line must turn blank in every case.
    buffer.DescriptionLines[1] = "stale";
    ReadDescription(files, "USER", buffer);
    EXPECT_EQ(buffer.DescriptionText, c.text) << "offset " << c.offset;
    EXPECT_EQ(buffer.DescriptionLines[1], kBlankLine);
  }
  // 182 was the one offset that gave a text, so an empty result now comes from the missing file,
  // which is no failure.
  std::filesystem::remove(folder.Host("USER.EXT"));
  buffer.record.setDescriptionOffset(182);
  ReadDescription(files, "USER", buffer);
  EXPECT_EQ(buffer.DescriptionText, "") << "missing file";
}

// The descriptions a walk over many users looks up in memory are the ones
// that reading each user's description gives, at every offset.
TEST_F(DescriptionTest, TheWholeFileInMemoryGivesTheSameTextsAtEveryOffset) {
  const std::vector<std::uint8_t> full_entry = Entry(3, 166, std::string(165, 'f') + '\0');
  const struct {
    const char* name;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"good and bad entries",
       Concat({kHead, Entry(1, 12, std::string("Model trains") + '\0'), Entry(1, 0, ""),
               Entry(2, 1, std::string(1, '\0')), Entry(1, 167, std::string(167, 'q')), full_entry,
               Entry(4, 2, std::string("x") + '\0')})},
      {"an entry cut short by the end of the file",
       Concat({kHead, Entry(5, 40, "only the first part of it")})},
      {"a head cut short", Concat({kHead, full_entry, {0x01, 0x00, 0x10}})},
      {"no file", {}},
  };
  for (const auto& c : cases) {
    // An empty vector stands for no file at all, so the last round's file has to be removed, not
    // just overwritten.
    std::filesystem::remove(folder.Host("USER.EXT"));
    if (!c.file.empty()) WriteBytes(folder.Host("USER.EXT"), c.file);
    const DescriptionTexts texts(files, "USER");
    const auto end = static_cast<std::int32_t>(c.file.size());
    // The walk also lands inside entries, where text bytes are taken for a length, and starts and
    // ends outside the file; both readers must treat such offsets alike.
    for (std::int32_t offset = -2; offset <= end + 2; ++offset) {
      buffer.record.setDescriptionOffset(offset);
      ReadDescription(files, "USER", buffer);
      EXPECT_EQ(texts.At(offset), buffer.DescriptionText) << c.name << ", offset " << offset;
    }
  }
}

TEST_F(DescriptionTest, AFileThatCannotBeReadIsAFailureNotAnEmptyText) {
  testing::MakeUnreadable(folder.Host("USER.EXT"));
  buffer.record.setDescriptionOffset(2);
  buffer.DescriptionText = "kept";
  try {
    ReadDescription(files, "USER", buffer);
    ADD_FAILURE() << "no failure exit";
  } catch (const FailureExit& exit) {
    EXPECT_EQ(exit.failure, Failure::kDescriptionFileRead);
  }
  // An emptied text would pass for a user without a description.
  EXPECT_EQ(buffer.DescriptionText, "kept");
  try {
    // The whole-file reader must fail in its constructor, before any lookup.
    const DescriptionTexts texts(files, "USER");
    ADD_FAILURE() << "no failure exit for the whole file in memory";
  } catch (const FailureExit& exit) {
    EXPECT_EQ(exit.failure, Failure::kDescriptionFileRead);
  }
}

TEST_F(DescriptionTest, RestoreModeLoadsWithoutReadingDescriptions) {
  WriteBytes(folder.Host("USER.PRG"), testing::UserFileImage(testing::MakeUsers(1, 460), 460));
  names.path = "USER.PRG";
  buffer.RestoreMode = true;
  // The record's offset is 0, so reading a description would have emptied this text; its survival
  // shows that none was read.
  buffer.DescriptionText = "kept";
  Load(0);
  EXPECT_EQ(buffer.record, testing::MakeUser(0, 460));
  EXPECT_EQ(buffer.DescriptionText, "kept");
}

}  // namespace
}  // namespace tev
