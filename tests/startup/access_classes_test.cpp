/*
 * Checks how the BBS's access-class file is read into BbsTables, and which failure ends the
 * program when the file is damaged or absent. AccessFile builds a file image in memory, Load
 * writes it to a scratch folder and runs the loader on it, and FailureOf turns the exception of a
 * failure exit into a value to compare. The test on a real BBS file ties the loader to true data,
 * while the built images reach limits and damage that file does not show.
 */
#include "startup/access_classes.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/failure.h"
#include "support/bytes.h"
#include "support/real_bbs.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

// In classes handed to AccessFile the name is stored as given; in the list expected from the real
// file it is already padded to nine characters.
struct ClassDefinition {
  std::uint16_t level;
  char key;
  std::string name;
  std::uint16_t oldLevel;
};

using testing::PutWord;

// An access-class file as the BBS's compiler lays it out: header, records
// of `size` bytes from `first`, then the name table.
std::vector<std::uint8_t> AccessFile(const std::vector<ClassDefinition>& classes,
                                     std::uint16_t first = 12, std::uint16_t size = 48) {
  // Zero-filled, so header and record bytes that are not set below read as 0, as does any gap
  // between the header and the first record.
  std::vector<std::uint8_t> bytes(first + classes.size() * size, 0);
  // The table opens with a NUL, so the first name has offset 1, not 0. "First" then lies at 1 and
  // "Second" at 7.
  std::string names(1, '\0');
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const std::size_t at = first + i * size;
    PutWord(bytes, at, classes[i].level);
    // Going through an unsigned byte keeps a character above 127 from spreading its sign into the
    // high byte where char is signed.
    PutWord(bytes, at + 2, static_cast<std::uint8_t>(classes[i].key));
    // The offset counts from the start of the name table and must be taken before the name is
    // appended.
    PutWord(bytes, at + 4, static_cast<std::uint16_t>(names.size()));
    PutWord(bytes, at + 44, classes[i].oldLevel);
    // A NUL character is added, not a string literal: "\\0" as a literal would append nothing and
    // run the names together.
    names += classes[i].name + '\0';
  }
  // The header follows the loop because the length of the name table, its last word, is known only
  // now.
  PutWord(bytes, 4, first);
  PutWord(bytes, 6, static_cast<std::uint16_t>(classes.size()));
  PutWord(bytes, 8, size);
  PutWord(bytes, 10, static_cast<std::uint16_t>(names.size()));
  bytes.insert(bytes.end(), names.begin(), names.end());
  return bytes;
}

BbsTables Load(const std::vector<std::uint8_t>& bytes) {
  testing::ScratchFolder folder;
  folder.Write("ACCESS.DAT", bytes);
  BbsTables tables;
  // A failure exit passes straight through Load, so callers can wrap the whole call in FailureOf.
  LoadAccessClasses(folder.files, "ACCESS.DAT", tables);
  return tables;
}

Failure FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FailureExit& exit) {
    return exit.failure;
  }
  // Reached only if the action returned normally. The test is marked failed here; the value after
  // it just satisfies the return type.
  ADD_FAILURE() << "no failure exit";
  return Failure::kTerminal;
}

TEST(AccessClasses, LoadsTheRealBbsFile) {
  testing::ScratchFolder folder;
  testing::CopyRealFiles(testing::kRealBbs, folder);
  const Files& files = folder.files;
  BbsTables tables;
  LoadAccessClasses(files, "access.dat", tables);
  const ClassDefinition expected[] = {
      {0, 'T', "Transient", 0xFFFE}, {10, 'D', "Demoted  ", 0},   {20, 'L', "Limited  ", 1},
      {30, 'N', "Normal   ", 2},     {40, 'W', "Worthy   ", 3},   {50, 'P', "Privil   ", 4},
      {60, 'F', "Favored  ", 5},     {70, 'E', "Extra    ", 6},   {80, 'C', "Clerk    ", 7},
      {90, 'A', "AsstSysop", 8},     {100, 'S', "Sysop    ", 10}, {65535, 'H', "Hidden   ", 11},
  };
  // The loop below indexes the loaded classes by the expected count, so a shorter table has to
  // stop the test here.
  ASSERT_EQ(tables.AccessClasses.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const AccessClass& c = tables.AccessClasses[i];
    EXPECT_EQ(c.level, expected[i].level) << i;
    EXPECT_EQ(c.keyValue, static_cast<std::uint16_t>(expected[i].key)) << i;
    EXPECT_EQ(c.name, expected[i].name) << i;
    EXPECT_EQ(c.oldLevel, expected[i].oldLevel) << i;
  }
  EXPECT_EQ(tables.SysopLevel, 100);
  EXPECT_EQ(ClassName(tables, 90), "AsstSysop");
}

TEST(AccessClasses, SysopLevelIsTheHighestLevelBelowHidden) {
  struct Case {
    std::vector<std::uint16_t> levels;
    std::uint16_t sysop;
  };
  // The fourth case puts the highest level first, so taking the last class before Hidden would
  // give 100, not 200. With nothing below 65535 the level is 0.
  const Case cases[] = {
      {{0, 10, 100, 65535}, 100}, {{}, 0}, {{65535}, 0}, {{200, 100, 65535}, 200},
      {{100, 0x8000}, 0x8000},  // unsigned: a level above 32767 is not negative
  };
  for (const Case& c : cases) {
    std::vector<ClassDefinition> classes;
    for (std::uint16_t level : c.levels) classes.push_back({level, 'X', "Class", 0});
    BbsTables tables = Load(AccessFile(classes));
    EXPECT_EQ(tables.AccessClasses.size(), c.levels.size());
    EXPECT_EQ(tables.SysopLevel, c.sysop) << c.levels.size();
  }
}

TEST(AccessClasses, FollowsTheHeaderAndFitsNamesToNineCharacters) {
  // Records start at 20, 80 and 140 and the names at 200, so a loader with 12 and 48 built in
  // would read the wrong bytes.
  BbsTables tables = Load(
      AccessFile({{5, 'a', "Averylongclassname", 1}, {6, 'b', "", 2}, {7, 'c', "Mid", 3}}, 20, 60));
  ASSERT_EQ(tables.AccessClasses.size(), 3u);
  EXPECT_EQ(tables.AccessClasses[0].name, "Averylong");
  EXPECT_EQ(tables.AccessClasses[1].name, "         ");
  EXPECT_EQ(tables.AccessClasses[2].name, "Mid      ");
  EXPECT_EQ(tables.AccessClasses[2].level, 7);
  EXPECT_EQ(tables.AccessClasses[2].keyValue, 'c');
  EXPECT_EQ(tables.AccessClasses[2].oldLevel, 3);
}

TEST(AccessClasses, TakesFortyNineClassesAndNoMore) {
  std::vector<ClassDefinition> classes(kMaxAccessClasses, {1, 'K', "Class", 0});
  // The literal 49 pins the limit itself; comparing with the constant would pass whatever its
  // value.
  EXPECT_EQ(Load(AccessFile(classes)).AccessClasses.size(), 49u);
  classes.push_back({2, 'L', "One more", 0});
  EXPECT_EQ(FailureOf([&] { Load(AccessFile(classes)); }), Failure::kTooManyAccessClasses);
}

TEST(AccessClasses, DamagedFilesEndThroughTheFailureExit) {
  const std::vector<ClassDefinition> two = {{10, 'A', "First", 0}, {20, 'B', "Second", 0}};
  struct Case {
    const char* name;
    std::function<std::vector<std::uint8_t>()> bytes;
    Failure failure;
  };
  const Case cases[] = {
      {"header cut short", [] { return std::vector<std::uint8_t>(11, 0); },
       Failure::kAccessFileTruncated},
      {"second record cut short",
       [&] {
         auto bytes = AccessFile(two);
         // 100 bytes: the second record starts at 60 and needs 48, but only 40 are there.
         bytes.resize(12 + 48 + 40);
         return bytes;
       },
       Failure::kAccessFileTruncated},
      {"name table missing",
       [&] {
         auto bytes = AccessFile(two);
         // Both records are whole at 108 bytes, yet the header still announces names after them.
         bytes.resize(12 + 2 * 48);
         return bytes;
       },
       Failure::kAccessFileTruncated},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FailureOf([&] { Load(c.bytes()); }), c.failure) << c.name;
  }
  testing::ScratchFolder folder;
  BbsTables tables;
  // The loader is called directly because Load would create the file; an absent file gives a
  // failure of its own, not the truncated one.
  EXPECT_EQ(FailureOf([&] { LoadAccessClasses(folder.files, "ACCESS.DAT", tables); }),
            Failure::kAccessFileRead);
}

TEST(AccessClasses, NameRunningIntoTheEndOfTheFileIsKept) {
  auto bytes = AccessFile({{10, 'A', "Last", 0}});
  // The header still announces six bytes of names and five remain, so a table that is slightly
  // short is accepted where a missing one is not.
  bytes.pop_back();  // its NUL
  EXPECT_EQ(Load(bytes).AccessClasses[0].name, "Last     ");
}

}  // namespace
}  // namespace tev
