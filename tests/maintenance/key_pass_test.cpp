// The pass over the user file, on files of both record layouts: it changes
// exactly the key bits asked for, of exactly the users of the levels asked
// for, and no other byte of the file.
#include "maintenance/key_pass.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/scratch_folder.h"
#include "support/syscall_kills.h"
#include "userfile/user_file_fixture.h"

namespace tev::testing {
namespace {

struct Geometry {
  const char* name;
  const RecordLayout* layout;
  std::uint32_t stride;
  KeyPassWay way;
};

void PrintTo(const Geometry& geometry, std::ostream* out) {
  *out << geometry.name;
}

constexpr std::uint32_t kKeyA = 1u << 8, kKey3 = 1u << 2;

// Levels in runs and alone, so that changed records lie both back to back
// and apart.
const std::vector<std::uint16_t> kLevels = {30, 30, 30, 20, 30, 40, 40, 30, 65535, 30, 20, 30};

class KeyPassTest : public ::testing::TestWithParam<Geometry> {
 protected:
  // 300 users (more than one block of reads) of the levels above in turn,
  // with varied keys; every other byte a pattern, the bytes between the
  // record images too.
  KeyPassTest() {
    const Geometry& g = GetParam();
    for (int n = 0; n < 300; ++n) {
      UserRecord user(*g.layout);
      for (std::size_t i = 0; i < user.image().size(); ++i) {
        user.image()[i] = static_cast<std::uint8_t>(i * 13 + static_cast<std::size_t>(n));
      }
      user.setAccessLevel(kLevels[static_cast<std::size_t>(n) % kLevels.size()]);
      user.setKeys(0x9E3779B9u * static_cast<std::uint32_t>(n + 1));
      user.setRecordLength20(
          static_cast<std::uint8_t>(g.layout == &kDosLayout ? g.stride / 20 : 23));
      users.push_back(user);
    }
    before = UserFileImage(users, g.stride);
    WriteBytes(folder / "USER.BBS", before);
  }

  std::int64_t Apply(const KeyChanges& changes) {
    const Files files = FilesIn(folder.Host());
    return ApplyKeyChanges(files, "USER.BBS", *GetParam().layout, GetParam().stride, changes,
                           GetParam().way);
  }

  // The file as it was, with the keys of record n replaced.
  Bytes WithKeys(Bytes image, std::size_t n, std::uint32_t keys) const {
    PutLong(image, n * GetParam().stride + (*GetParam().layout)[UserField::keys].offset, keys);
    return image;
  }

  ScratchFolder folder;
  std::vector<UserRecord> users;
  Bytes before;
};

KeyChanges Changes(std::initializer_list<std::uint16_t> levels, std::uint32_t set,
                   std::uint32_t clear) {
  KeyChanges changes;
  for (const std::uint16_t level : levels) changes.levels.set(level);
  changes.set = set;
  changes.clear = clear;
  return changes;
}

TEST_P(KeyPassTest, OneLevelGetsKeyASetAndKey3ClearedAndNothingElseChanges) {
  Bytes expected = before;
  std::int64_t changed = 0;
  for (std::size_t n = 0; n < users.size(); ++n) {
    if (users[n].accessLevel() != 30) continue;
    const std::uint32_t keys = (users[n].keys() | kKeyA) & ~kKey3;
    if (keys != users[n].keys()) ++changed;
    expected = WithKeys(expected, n, keys);
  }
  ASSERT_GT(changed, 100);

  EXPECT_EQ(Apply(Changes({30}, kKeyA, kKey3)), changed);
  EXPECT_EQ(ReadBytes(folder / "USER.BBS"), expected);
  // A second run finds nothing left to change.
  EXPECT_EQ(Apply(Changes({30}, kKeyA, kKey3)), 0);
  EXPECT_EQ(ReadBytes(folder / "USER.BBS"), expected);
}

TEST_P(KeyPassTest, EveryKeyOfSeveralLevelsAndTheHighestLevel) {
  Bytes expected = before;
  for (std::size_t n = 0; n < users.size(); ++n) {
    const std::uint16_t level = users[n].accessLevel();
    if (level == 20 || level == 65535) expected = WithKeys(expected, n, 0xFFFFFFFFu);
  }
  Apply(Changes({20, 65535}, 0xFFFFFFFFu, 0));
  EXPECT_EQ(ReadBytes(folder / "USER.BBS"), expected);
}

TEST_P(KeyPassTest, ALevelNoUserHoldsChangesNoRecord) {
  EXPECT_EQ(Apply(Changes({50, 100}, kKeyA, kKey3)), 0);
  EXPECT_EQ(ReadBytes(folder / "USER.BBS"), before);
}

TEST_P(KeyPassTest, AnEndWithoutAWholeRecordIsLeftAlone) {
  Bytes cut = before;
  cut.resize(before.size() - GetParam().stride + 100);
  WriteBytes(folder / "USER.BBS", cut);
  Bytes expected = cut;
  for (std::size_t n = 0; n + 1 < users.size(); ++n) {
    if (users[n].accessLevel() == 30) expected = WithKeys(expected, n, 0);
  }
  Apply(Changes({30}, 0, 0xFFFFFFFFu));
  EXPECT_EQ(ReadBytes(folder / "USER.BBS"), expected);
}

const Geometry kGeometries[] = {
    {"Dos460Mapped", &kDosLayout, 460, KeyPassWay::kMapped},
    {"Dos480Mapped", &kDosLayout, 480, KeyPassWay::kMapped},
    {"Linux468Mapped", &kLinuxLayout, 468, KeyPassWay::kMapped},
    {"Dos460Written", &kDosLayout, 460, KeyPassWay::kWritten},
    {"Dos480Written", &kDosLayout, 480, KeyPassWay::kWritten},
    {"Linux468Written", &kLinuxLayout, 468, KeyPassWay::kWritten},
};

// The pass of a child process, on the folder of TEV_KEY_PASS_FOLDER in the
// geometry TEV_KEY_PASS_GEOMETRY names: run by the test below under strace.
TEST(KeyPassChild, DISABLED_SetsKeyAOfLevel30) {
  const char* folder = std::getenv("TEV_KEY_PASS_FOLDER");
  const char* name = std::getenv("TEV_KEY_PASS_GEOMETRY");
  if (folder == nullptr || name == nullptr) GTEST_SKIP() << "a run of TheChangesAreOnTheDisk";
  for (const Geometry& g : kGeometries) {
    if (std::string(g.name) != name) continue;
    ApplyKeyChanges(FilesIn(folder), "USER.BBS", *g.layout, g.stride, Changes({30}, kKeyA, 0),
                    g.way);
    ::_exit(0);
  }
  ::_exit(1);
}

// "Finished" means on the disk: the pass flushes the file after its last
// change, whichever way it stores the keys.
TEST_P(KeyPassTest, TheChangesAreOnTheDiskWhenItReturns) {
  if (const std::optional<std::string> why = SyscallKillsUnavailable()) {
    GTEST_SKIP() << "no trace of the calls: " << *why;
  }
  const Command child{
      {std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_also_run_disabled_tests",
       "--gtest_filter=KeyPassChild.DISABLED_SetsKeyAOfLevel30"},
      {{"TEV_KEY_PASS_FOLDER", folder.Host()}, {"TEV_KEY_PASS_GEOMETRY", GetParam().name}}};
  const std::vector<std::string> calls =
      TracedCallNames(folder.Host(), child, {"pwrite64", "msync", "fsync", "fdatasync"});
  ASSERT_FALSE(calls.empty());
  EXPECT_TRUE(calls.back() == "msync" || calls.back() == "fsync" || calls.back() == "fdatasync")
      << calls.back() << " after the last flush";
  EXPECT_NE(ReadBytes(folder / "USER.BBS"), before) << "the keys changed";
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, KeyPassTest, ::testing::ValuesIn(kGeometries),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tev::testing
