/*
 * These tests drive LoadConfig and SaveConfig against real files in a scratch folder, then compare
 * the file's bytes with what went in. A loaded Config holds both the raw record and working copies
 * of settings such as ColourScheme and AlertChar, and many cases check that a save touches just
 * the bytes whose working copy changed. Others cover failing loads and saves, a full disk, and the
 * order of write, flush and rename, which is read from a trace of a child run of this same binary.
 * The last group pins the layout by literal numbers, so that a shifted offset constant cannot
 * shift its own test along with it.
 */
#include "state/config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <random>

#include "platform/dos_names.h"
#include "platform/failure.h"
#include "support/full_disk.h"
#include "support/scratch_folder.h"
#include "support/syscall_kills.h"
#include "support/unreadable_file.h"

namespace tev {
namespace {

namespace off = config_offset;

// The seed is fixed, so equal sizes give equal bytes on each run. The distribution draws int
// because the standard allows it no eight-bit type, hence the cast.
std::vector<std::uint8_t> RandomBytes(std::size_t size) {
  std::mt19937 random(2050);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<std::uint8_t> bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
  return bytes;
}

// The file stays in the folder afterwards, so a test can save the returned Config over it and read
// the result back.
Config Loaded(const testing::ScratchFolder& folder, const std::vector<std::uint8_t>& bytes) {
  folder.Write("TEV.CFG", bytes);
  Config config;
  LoadConfig(folder.files, "TEV.CFG", config);
  return config;
}

TEST(Config, ZeroFilledFileGivesMonoAndEverythingOff) {
  testing::ScratchFolder folder;
  Config config = Loaded(folder, std::vector<std::uint8_t>(off::kSize, 0));
  EXPECT_EQ(config.ColourScheme, kMono);
  EXPECT_EQ(config.DateFormat, DateOrder::kDayMonthYear);
  EXPECT_NE(config.AlertChar, kBell);
  EXPECT_FALSE(config.ShowPassword);
  // Labels count from 1 to 32, and an unset one comes back as its full 20 NUL bytes, while an
  // unset log file name comes back empty.
  for (int k = 1; k <= 32; ++k) EXPECT_EQ(config.KeyLabel(k), std::string(20, '\0')) << k;
  EXPECT_EQ(config.LogFileName(), "");
  EXPECT_FALSE(config.Descending(true));
  EXPECT_FALSE(config.Descending(false));
}

TEST(Config, LoadTakesTheSettingBytes) {
  testing::ScratchFolder folder;
  std::vector<std::uint8_t> bytes(off::kSize, 0);
  bytes[off::kColourScheme] = 1;
  bytes[off::kDateFormat] = 2;
  bytes[off::kAlert] = kBell;
  bytes[off::kShowPassword] = 1;
  bytes[off::kPrimaryDirection] = 1;
  // Only 1 was ever stored for a descending sort here, so the 2 must read as not descending.
  // Descending(true) asks for the primary direction, Descending(false) for the secondary one.
  bytes[off::kSecondaryDirection] = 2;
  Config config = Loaded(folder, bytes);
  EXPECT_EQ(config.ColourScheme, kColor1);
  EXPECT_EQ(config.DateFormat, DateOrder::kYearMonthDay);
  EXPECT_EQ(config.AlertChar, kBell);
  EXPECT_TRUE(config.ShowPassword);
  EXPECT_TRUE(config.Descending(true));
  EXPECT_FALSE(config.Descending(false));

  // Show Password is on for a stored 1; another nonzero value such as 2 reads as off.
  bytes[off::kShowPassword] = 2;
  EXPECT_FALSE(Loaded(folder, bytes).ShowPassword);
}

TEST(Config, SchemeChosenBeforeLoadingStays) {
  testing::ScratchFolder folder;
  std::vector<std::uint8_t> bytes(off::kSize, 0);
  bytes[off::kColourScheme] = 2;
  folder.Write("TEV.CFG", bytes);
  Config config;
  // ColourScheme is empty until something sets it, and a load fills it only when it is still
  // empty. Here the file says 2 and the earlier kMono wins.
  config.ColourScheme = kMono;
  LoadConfig(folder.files, "TEV.CFG", config);
  EXPECT_EQ(config.ColourScheme, kMono);

  // The switch is for this run: a save leaves the stored scheme alone
  // until the operator picks another one.
  SaveConfig(folder.files, "TEV.CFG", config);
  EXPECT_EQ(folder.Read("TEV.CFG"), bytes);
  config.ColourScheme = kColor1;
  SaveConfig(folder.files, "TEV.CFG", config);
  EXPECT_EQ(folder.Read("TEV.CFG")[off::kColourScheme], 1);
}

TEST(Config, AFileThatCannotBeOpenedOrReadEndsThroughTheFailureExit) {
  // The first pass has no file at all, the second has one that is there but cannot be read; both
  // must end in the same failure.
  for (bool there : {false, true}) {
    testing::ScratchFolder folder;
    if (there) testing::MakeUnreadable(folder.path() / "TEV.CFG");
    Config config;
    try {
      LoadConfig(folder.files, "TEV.CFG", config);
      ADD_FAILURE() << "no failure exit " << there;
    } catch (const FailureExit& exit) {
      EXPECT_EQ(exit.failure, Failure::kConfigRead);
    }
    // A load that fails must leave the Config as it was constructed: no scheme, the bell on and
    // nothing in AsStored.
    EXPECT_FALSE(config.ColourScheme);
    EXPECT_EQ(config.AlertChar, kBell);
    EXPECT_FALSE(config.AsStored);
  }
}

TEST(Config, ShortFileFillsTheStartOfTheRecord) {
  testing::ScratchFolder folder;
  // 100 bytes cover the scheme, the date format and 98 bytes of key labels, which is four whole
  // labels and 18 bytes of the fifth. Alert and Show Password lie beyond them and must read as
  // zero bytes would.
  std::vector<std::uint8_t> bytes = RandomBytes(100);
  bytes[off::kColourScheme] = 1;
  Config config = Loaded(folder, bytes);
  EXPECT_EQ(config.ColourScheme, kColor1);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), config.record.begin()));
  EXPECT_TRUE(std::all_of(config.record.begin() + 100, config.record.end(),
                          [](std::uint8_t b) { return b == 0; }));
  EXPECT_NE(config.AlertChar, kBell);
  EXPECT_FALSE(config.ShowPassword);
}

TEST(Config, SaveGivesBackEveryByteOfSettingsLeftAlone) {
  testing::ScratchFolder folder;
  const std::vector<std::uint8_t> original = RandomBytes(off::kSize);
  // The test needs bytes that a working copy cannot reproduce: an alert that is not the bell, and
  // a Show Password that is neither 0 nor 1. A save that wrote out the working copies regardless
  // would change both, and the last comparison would catch it.
  ASSERT_NE(original[off::kAlert], kBell);
  ASSERT_GT(original[off::kShowPassword], 1);
  Config config = Loaded(folder, original);
  config.ConfigChanged = true;
  SaveConfig(folder.files, "TEV.CFG", config);
  EXPECT_FALSE(config.ConfigChanged);
  EXPECT_EQ(folder.Read("TEV.CFG"), original);
}

// A stored byte changes only with its setting: the byte of a setting left
// as it was read, or changed and changed back, goes back as it was.
TEST(Config, SaveStoresOnlyTheSettingsThatChanged) {
  // Each case puts one stored byte into an otherwise zero file, loads it, applies the change and
  // saves; saved is the byte expected at that offset afterwards.
  struct Case {
    const char* name;
    std::function<void(Config&)> change;
    std::size_t offset;
    std::uint8_t stored, saved;
  } cases[] = {
      {"zero alert left alone", [](Config&) {}, off::kAlert, 0, 0},
      {"zero alert, sound on", [](Config& c) { c.AlertChar = kBell; }, off::kAlert, 0, kBell},
      {"zero alert, sound on and off", [](Config& c) { c.AlertChar = kBell, c.AlertChar = ' '; },
       off::kAlert, 0, 0},
      {"bell, sound off", [](Config& c) { c.AlertChar = ' '; }, off::kAlert, kBell, ' '},
      {"odd Show Password left alone", [](Config&) {}, off::kShowPassword, 2, 2},
      {"odd Show Password switched on", [](Config& c) { c.ShowPassword = true; },
       off::kShowPassword, 2, 1},
      {"odd date format left alone", [](Config&) {}, off::kDateFormat, 9, 9},
      {"odd date format changed", [](Config& c) { c.DateFormat = DateOrder::kMonthDayYear; },
       off::kDateFormat, 9, 1},
  };
  for (const Case& c : cases) {
    testing::ScratchFolder folder;
    std::vector<std::uint8_t> bytes(off::kSize, 0);
    bytes[c.offset] = c.stored;
    Config config = Loaded(folder, bytes);
    c.change(config);
    SaveConfig(folder.files, "TEV.CFG", config);
    // The array that was loaded now serves as the expected file, so a change to another byte fails
    // the case too.
    bytes[c.offset] = c.saved;
    EXPECT_EQ(folder.Read("TEV.CFG"), bytes) << c.name;
  }
}

TEST(Config, SaveStoresTheWorkingCopies) {
  testing::ScratchFolder folder;
  Config config = Loaded(folder, std::vector<std::uint8_t>(off::kSize, 0));
  config.ColourScheme = kColor2;
  config.DateFormat = DateOrder::kMonthDayYear;
  config.ShowPassword = true;
  SaveConfig(folder.files, "TEV.CFG", config);
  std::vector<std::uint8_t> saved = folder.Read("TEV.CFG");
  EXPECT_EQ(saved[off::kColourScheme], 2);
  EXPECT_EQ(saved[off::kDateFormat], 1);
  EXPECT_EQ(saved[off::kAlert], 0);  // sound off as read
  EXPECT_EQ(saved[off::kShowPassword], 1);

  // The second save must compare with what the first one stored, not with what was loaded. Show
  // Password was off at load, on at the first save and is off again now; measured against the load
  // it would look unchanged and the 1 would stay.
  config.AlertChar = kBell;
  config.ShowPassword = false;
  SaveConfig(folder.files, "TEV.CFG", config);
  saved = folder.Read("TEV.CFG");
  EXPECT_EQ(saved[off::kAlert], kBell);
  EXPECT_EQ(saved[off::kShowPassword], 0);
}

TEST(Config, SaveKeepsWhatALongerFileHoldsBeyondTheRecord) {
  testing::ScratchFolder folder;
  const std::vector<std::uint8_t> original = RandomBytes(3000);
  Config config = Loaded(folder, original);
  SaveConfig(folder.files, "TEV.CFG", config);
  const std::vector<std::uint8_t> saved = folder.Read("TEV.CFG");
  // The size has to match before the tails are compared, since the iterators below would otherwise
  // run outside one of the vectors. The tail is the 950 bytes after the 2050 of the record.
  ASSERT_EQ(saved.size(), 3000u);
  EXPECT_TRUE(std::equal(saved.begin() + off::kSize, saved.end(), original.begin() + off::kSize));
}

TEST(Config, SaveCreatesAMissingFileAndFailsWhereNoneCanBeMade) {
  testing::ScratchFolder folder;
  Config config;
  config.ColourScheme = kColor1;
  SaveConfig(folder.files, "TEV.CFG", config);
  // With no file to start from, the save writes a whole record rather than just the byte of the
  // scheme.
  EXPECT_EQ(folder.Read("TEV.CFG").size(), off::kSize);

  config.ConfigChanged = true;
  try {
    SaveConfig(folder.files, "NOWHERE\\TEV.CFG", config);
    ADD_FAILURE() << "no failure exit";
  } catch (const FailureExit& exit) {
    EXPECT_EQ(exit.failure, Failure::kConfigWrite);
  }
  // After a failed save the flag stays set, so the settings still count as unsaved.
  EXPECT_TRUE(config.ConfigChanged);
}

TEST(Config, ASaveOnAFullDiskLeavesTheOldFileWhole) {
  testing::ScratchFolder folder;
  const std::vector<std::uint8_t> original = RandomBytes(off::kSize);
  Config config = Loaded(folder, original);
  // Flipping the lowest bit gives a scheme that differs from the stored one whatever the random
  // byte is, 6 becoming 7 and 7 becoming 6, so there is a change to store.
  config.ColourScheme = static_cast<Scheme>(original[off::kColourScheme] ^ 1);
  config.SetLogFileName("C:\\MAX\\NEW.LOG");
  config.ConfigChanged = true;
  try {
    // The full disk lasts as long as this object. The exception destroys it on the way out of the
    // try block, so the checks and the second save below run on a normal disk.
    testing::FullDisk full(1000);
    SaveConfig(folder.files, "TEV.CFG", config);
    ADD_FAILURE() << "no failure exit";
  } catch (const FailureExit& exit) {
    EXPECT_EQ(exit.failure, Failure::kConfigWrite);
  }
  EXPECT_EQ(folder.Read("TEV.CFG"), original);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "TEV.C$$"));
  EXPECT_TRUE(config.ConfigChanged);

  // The same Config is saved again with no new change made: the failed attempt must not have
  // marked the new scheme as stored.
  SaveConfig(folder.files, "TEV.CFG", config);
  EXPECT_EQ(folder.Read("TEV.CFG")[off::kColourScheme], original[off::kColourScheme] ^ 1);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "TEV.C$$"));
}

// A save in the current folder, in a process of its own that the test
// below runs under strace.
TEST(ConfigSave, DISABLED_SaveInTheCurrentFolder) {
  char here[4096];
  // The variable is set by the test below. Without this check a run of all disabled tests would
  // reach the _exit at the end and stop the whole test program there.
  if (std::getenv("TEV_TRACE_CHILD") == nullptr || ::getcwd(here, sizeof here) == nullptr) {
    GTEST_SKIP() << "a run of ConfigSave.TheNewFileIsFlushedBeforeItTakesTheName";
  }
  const Files files(DosNames({}, here));
  Config config;
  LoadConfig(files, "TEV.CFG", config);
  // This change makes the saved file differ from the original, which is how the parent test knows
  // that the save took place.
  config.SetLogFileName("C:\\MAX\\NEW.LOG");
  SaveConfig(files, "TEV.CFG", config);
  ::_exit(0);
}

// A power cut after the rename must find the new file on the disk, not a
// name pointing at bytes still in memory: every write of TEV.C$$ is
// flushed before it is renamed over TEV.CFG.
TEST(ConfigSave, TheNewFileIsFlushedBeforeItTakesTheName) {
  if (const std::optional<std::string> why = testing::SyscallKillsUnavailable()) {
    GTEST_SKIP() << "no trace of the calls: " << *why;
  }
  testing::ScratchFolder folder;
  const std::vector<std::uint8_t> original = RandomBytes(off::kSize);
  folder.Write("TEV.CFG", original);
  // The link is resolved here because /proc/self means whichever process looks it up, and under
  // strace that would no longer be this one. The filter names the child test alone, so the child
  // does not start this test again.
  const testing::Command save = {
      {std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_also_run_disabled_tests",
       "--gtest_filter=ConfigSave.DISABLED_SaveInTheCurrentFolder"},
      {{"TEV_TRACE_CHILD", "1"}}};
  // The child runs in the scratch folder, which it finds through getcwd. The list holds the
  // variants of each call, since the library may use any of them.
  const std::vector<std::string> calls = testing::TracedCalls(
      folder.Host(), save,
      {"write", "pwrite64", "pwritev", "fsync", "fdatasync", "rename", "renameat", "renameat2"});
  ASSERT_NE(folder.Read("TEV.CFG"), original) << "the save ran";

  // Calls on a descriptor show its path in angle brackets, as in write(3</tmp/x/TEV.C$$>, so the
  // closing bracket ties the match to the file being written.
  auto names_new_file = [](const std::string& line) {
    return line.find("TEV.C$$>") != std::string::npos;
  };
  // The name must start the line or follow a blank, so that write( inside a longer name such as
  // pwrite( does not count.
  auto is = [](const std::string& line, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const std::size_t at = line.find(std::string(name) + "(");
      // After the pid strace puts before each line.
      if (at != std::string::npos && (at == 0 || line[at - 1] == ' ')) return true;
    }
    return false;
  };
  // These are positions in the trace, in call order; an empty one means that no such call came
  // before the rename.
  std::optional<std::size_t> last_write, flush, rename;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const std::string& line = calls[i];
    // A rename takes its paths as quoted strings, so both names are matched up to the closing
    // quote. The loop stops here because a flush after the rename would come too late. With a
    // write at 4, a flush at 5, a write at 6 and the rename at 7, last_write is 6 and flush 5, and
    // the test fails.
    if (is(line, {"rename", "renameat", "renameat2"}) &&
        line.find("TEV.C$$\"") != std::string::npos &&
        line.find("TEV.CFG\"") != std::string::npos) {
      rename = i;
      break;
    }
    if (is(line, {"write", "pwrite64", "pwritev"}) && names_new_file(line)) last_write = i;
    if (is(line, {"fsync", "fdatasync"}) && names_new_file(line)) flush = i;
  }
  std::vector<std::string> on_the_files;  // for the messages
  std::ranges::copy_if(calls, std::back_inserter(on_the_files), [](const std::string& line) {
    return line.find("TEV.C") != std::string::npos;
  });
  // All three must be found before the comparison below reads through them.
  ASSERT_TRUE(rename) << ::testing::PrintToString(on_the_files);
  ASSERT_TRUE(last_write) << ::testing::PrintToString(on_the_files);
  ASSERT_TRUE(flush) << "TEV.C$$ renamed unflushed: " << ::testing::PrintToString(on_the_files);
  EXPECT_GT(*flush, *last_write) << ::testing::PrintToString(on_the_files);
}

TEST(Config, KeyLabelsAreTwentyBytesNulPadded) {
  Config config;
  // The filler shows which bytes a setter touches: whatever it leaves alone is still '#'.
  config.record.fill('#');
  config.SetKeyLabel(9, "Key A");
  config.SetKeyLabel(32, "A label of more than twenty");
  EXPECT_EQ(config.KeyLabel(9), std::string("Key A") + std::string(15, '\0'));
  EXPECT_EQ(config.KeyLabel(32), "A label of more than");
  // Label n starts at kKeyLabels + (n - 1) * 20, so label 9 starts at 162 and 161 is the last byte
  // of label 8. Label 32 ends at 641, right before the alert byte, which the overlong text must
  // not reach.
  EXPECT_EQ(config.record[off::kKeyLabels + 8 * 20 - 1], '#');
  EXPECT_EQ(config.record[off::kKeyLabels + 8 * 20], 'K');
  EXPECT_EQ(config.record[off::kKeyLabels + 31 * 20], 'A');
  EXPECT_EQ(config.record[off::kAlert], '#');
  EXPECT_EQ(config.KeyLabel(1), std::string(20, '#'));
}

TEST(Config, LogFileNameEndsAtTheNulWithoutTrailingBlanks) {
  Config config;
  // The name is first cut at the NUL, which drops "junk", and then loses its three trailing
  // blanks.
  const std::string stored = std::string("C:\\MAX\\PURGE.LOG   ") + '\0' + "junk";
  std::copy(stored.begin(), stored.end(), config.record.begin() + off::kLogFileName);
  EXPECT_EQ(config.LogFileName(), "C:\\MAX\\PURGE.LOG");

  config.record.fill('#');
  config.SetLogFileName("LOG.TXT");
  EXPECT_EQ(config.LogFileName(), "LOG.TXT");
  // The field is 52 bytes wide: a short name is padded with NULs up to byte 51, and byte 52
  // belongs to what follows.
  EXPECT_EQ(config.record[off::kLogFileName + 51], 0);
  EXPECT_EQ(config.record[off::kLogFileName + 52], '#');
  // A name cut to 52 characters leaves no room for a NUL, so reading it back must stop at the
  // field's width.
  config.SetLogFileName(std::string(60, 'x'));
  EXPECT_EQ(config.LogFileName(), std::string(52, 'x'));
  EXPECT_EQ(config.record[off::kLogFileName + 52], '#');
}

TEST(Config, StoreClassLevelsFillsTheLevelColumn) {
  BbsTables tables;
  for (int level : {0, 10, 65535})
    tables.AccessClasses.push_back({static_cast<std::uint16_t>(level), "", 0, 0});
  Config config;
  config.record.fill('#');
  StoreClassLevels(tables, config);
  const std::vector<std::uint8_t> levels(config.record.begin() + off::kClassLevels,
                                         config.record.begin() + off::kClassLevels + 8);
  // Levels are stored as little-endian words, 10 as 10, 0 and 65535 as 0xFF, 0xFF. The fourth word
  // has no class and keeps its filler.
  EXPECT_EQ(levels, (std::vector<std::uint8_t>{0, 0, 10, 0, 0xFF, 0xFF, '#', '#'}));
  // The index of the last class is the count less one, also a word: three classes give 2, and an
  // empty table below gives -1, stored as 0xFFFF.
  EXPECT_EQ(config.record[off::kLastClassIndex], 2);
  EXPECT_EQ(config.record[off::kLastClassIndex + 1], 0);

  StoreClassLevels(BbsTables(), config);
  EXPECT_EQ(config.record[off::kLastClassIndex], 0xFF);  // -1
  EXPECT_EQ(config.record[off::kLastClassIndex + 1], 0xFF);
}

// The layout of TEV.CFG pinned by its numbers, apart from the constants that
// the program, the tree builder and the tests above all use.
struct ConfigField {
  const char* name;
  // constant comes from the program's header, offset is the same place written out as a number,
  // and width is the field's size in bytes.
  std::size_t constant, offset, width;
};

// Rows must stay in order of offset, because the overlap check compares each one with the row
// after it.
constexpr ConfigField kConfigFields[] = {
    {"colour scheme", off::kColourScheme, 0, 1},
    {"date format", off::kDateFormat, 1, 1},
    {"key labels (32 x 20)", off::kKeyLabels, 2, 640},
    {"alert", off::kAlert, 642, 1},
    {"show password", off::kShowPassword, 643, 1},
    {"class levels (49 words)", off::kClassLevels, 644, 98},
    {"purge calls (49 longs)", off::kPurgeCalls, 742, 196},
    {"purge days (49 longs)", off::kPurgeDays, 938, 196},
    {"purge switches (49 bytes)", off::kPurgeSwitch, 1134, 49},
    {"last class index", off::kLastClassIndex, 1183, 2},
    {"access set (49 words)", off::kAccessSet, 1185, 98},
    {"key states (32 words)", off::kKeyStates, 1283, 64},
    {"log file name", off::kLogFileName, 1347, 52},
    {"primary sort direction", off::kPrimaryDirection, 1427, 1},
    {"secondary sort direction", off::kSecondaryDirection, 1428, 1},
};

TEST(ConfigLayout, EveryFieldAtItsOffsetWithoutOverlap) {
  EXPECT_EQ(off::kSize, 2050u);
  for (std::size_t i = 0; i < std::size(kConfigFields); ++i) {
    const ConfigField& field = kConfigFields[i];
    EXPECT_EQ(field.constant, field.offset) << field.name;
    // The last row is held against the end of the record. Gaps pass: the log file name ends at
    // 1347 + 52 = 1399, and the next row starts at 1427.
    const std::size_t next = i + 1 < std::size(kConfigFields) ? kConfigFields[i + 1].offset : 2050;
    EXPECT_LE(field.offset + field.width, next) << field.name;
  }
}

TEST(ConfigLayout, SettingsAreReadFromTheirBytes) {
  testing::ScratchFolder folder;
  std::vector<std::uint8_t> bytes(2050, 0);
  bytes[0] = 1;     // Color1
  bytes[1] = 2;     // YY/MM/DD
  bytes[642] = 7;   // the bell
  bytes[643] = 1;   // show passwords
  // Only the secondary direction is set, so a swap of the two would show.
  bytes[1428] = 1;  // secondary sort descending
  // The first and last labels, at 2 to 21 and 622 to 641, pin both ends of the label block.
  for (std::size_t i = 0; i < 20; ++i) bytes[2 + i] = 'a', bytes[622 + i] = 'x';
  // The name fills its field without a NUL, so the 'Z' right after it would turn up in LogFileName
  // if the read went one byte too far.
  for (std::size_t i = 0; i < 52; ++i) bytes[1347 + i] = 'L';
  bytes[1399] = 'Z';  // past the name
  const Config config = Loaded(folder, bytes);
  EXPECT_EQ(config.ColourScheme, kColor1);
  EXPECT_EQ(config.DateFormat, DateOrder::kYearMonthDay);
  EXPECT_EQ(config.AlertChar, kBell);
  EXPECT_TRUE(config.ShowPassword);
  EXPECT_FALSE(config.Descending(true));
  EXPECT_TRUE(config.Descending(false));
  EXPECT_EQ(config.KeyLabel(1), std::string(20, 'a'));
  EXPECT_EQ(config.KeyLabel(32), std::string(20, 'x'));
  EXPECT_EQ(config.LogFileName(), std::string(52, 'L'));
}

}  // namespace
}  // namespace tev
