#include "maintenance/sorted_save.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "maintenance/sort_order.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "sort_fixture.h"
#include "support/full_disk.h"
#include "support/key_names.h"
#include "support/screen_script.h"

namespace tev {
namespace {

using namespace testing::key_names;

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using testing::Keys;

constexpr std::size_t kStride = 480;  // 20 bytes beyond every record image

const Names kNames = {"Zed Sysop", "mary evans",   "John SMITH",
                      "Ann Smith", "George EVANS", "Prince"};
// By last name; equal keys as the quicksort leaves them.
const Names kByLastName = {"Zed Sysop", "George EVANS", "mary evans",
                           "Prince",    "John SMITH",   "Ann Smith"};

class SortedSaveTest : public testing::SortTest {
 protected:
  SortedSaveTest() {
    NameUsers(kNames);
    tree.record_length20 = kStride / 20;
  }

  Tev& Press(const Keys& keys) {
    Run([&](ScriptedKeyboard& keyboard) { testing::Script(keyboard, keys); });
    return h->tev;
  }

  // The records of the file as written, stride bytes each.
  static std::vector<std::string> Records(const std::string& bytes) {
    std::vector<std::string> records;
    for (std::size_t at = 0; at + kStride <= bytes.size(); at += kStride) {
      records.push_back(bytes.substr(at, kStride));
    }
    return records;
  }

  // The old file's records rearranged into the names' order.
  static std::string InOrder(const std::string& old, const Names& names) {
    std::string bytes;
    for (const std::string& name : names) {
      for (const std::string& record : Records(old)) {
        if (testing::CString(record, 0) == name) bytes += record;
      }
    }
    return bytes;
  }

  std::string File(const std::string& name) const { return testing::FileBytes(root + "/" + name); }
  // The Global menu stays open over the name: the user in the buffer.
  std::string ShownName() const { return testing::CString(h->tev.rec.record.userName(), 0); }
};

TEST_F(SortedSaveTest, TheNewFileHoldsTheRecordsWholeInTheShownOrderAndTheBackupTheOldFile) {
  struct Case {
    const char* name;
    Keys run_save;
    int selected_row;  // of the Global menu afterwards
  } cases[] = {
      {"its hot key", {"v"}, 7},
      {"Enter", {kDown, kDown, kEnter}, 5},
  };
  for (const Case& c : cases) {
    root.clear();
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    root = tree.Write();
    testing::WriteBytes(root + "/USER.BAK", "the backup of an earlier save");
    const std::string old = File("USER.BBS");
    ASSERT_TRUE(fs::exists(root + "/USER.IDX"));

    Keys keys = {kCtrlS, "l", kDown, kDown, kEsc, "g"};
    keys.insert(keys.end(), c.run_save.begin(), c.run_save.end());
    Tev& tev = Press(keys);

    EXPECT_EQ(File("USER.BBS"), InOrder(old, kByLastName)) << c.name;
    EXPECT_EQ(File("USER.BAK"), old) << c.name;
    EXPECT_FALSE(fs::exists(root + "/USER.IDX")) << c.name;
    EXPECT_FALSE(fs::exists(root + "/USER.U$$")) << c.name;
    // File order is the order shown: the same user is current.
    EXPECT_EQ(tev.rec.PrimarySortKey, 0) << c.name;
    EXPECT_EQ(tev.rec.CurrentRecord, 2) << c.name;
    EXPECT_EQ(ShownName(), "mary evans") << c.name;
    EXPECT_EQ(tev.rec.LastRecord, 5) << c.name;
    // The save says what it did and waits for a key.
    EXPECT_NE(h->Row(18).find("Saved 6 users to USER.BBS, sorted by Last Name."), std::string::npos)
        << c.name << "\n"
        << h->Dump();
    EXPECT_NE(h->Row(19).find("The file as it was is USER.BAK."), std::string::npos) << c.name;
    // "SaVe As Sorted" waits for the next sort.
    keys.push_back(" ");
    const Tev& after = Press(keys);
    EXPECT_EQ(h->Foreground(7, 53), after.palette[8]) << c.name;
    EXPECT_EQ(h->Background(c.selected_row, 50), after.palette.BackInput) << c.name;
  }
}

TEST_F(SortedSaveTest, RecordsAppendedAfterTheSortFollowInFileOrder) {
  Tev& tev = Press({kCtrlS, "l", kIns, "y", kIns, "y", kEsc, "g", "v"});
  ASSERT_EQ(tev.rec.PrimarySortKey, 0);
  const std::vector<std::string> saved = Records(File("USER.BBS"));
  const std::vector<std::string> before = Records(File("USER.BAK"));
  ASSERT_EQ(saved.size(), 8u);
  ASSERT_EQ(before.size(), 8u);
  EXPECT_EQ(Records(InOrder(File("USER.BAK"), kByLastName)),
            std::vector<std::string>(saved.begin(), saved.begin() + 6));
  EXPECT_EQ(saved[6], before[6]);
  EXPECT_EQ(saved[7], before[7]);
  // The two differ in their last-read slots.
  EXPECT_EQ(testing::WordAt(saved[6], 108), 6u);
  EXPECT_EQ(testing::WordAt(saved[7], 108), 7u);
}

TEST_F(SortedSaveTest, AnOnLineBbsRefusesTheSaveAndEndsTheSortedView) {
  tree.active_nodes = {1};
  const Keys keys = {kCtrlS, "l", kDown, kDown, kDown, kEsc, "g", "v"};
  Press(keys);
  EXPECT_EQ(Trim(h->Text(19, 4, 52)), "Active File Found!  Sort/Save Later...");
  const std::string shown = ShownName();
  const auto before = testing::FolderBytes(root);

  Keys dismissed = keys;
  dismissed.push_back(" ");
  Tev& tev = Press(dismissed);
  EXPECT_EQ(testing::FolderBytes(root), before);
  EXPECT_EQ(tev.rec.PrimarySortKey, 0);
  // The user shown before the refusal, fourth by last name, is still the one
  // shown, now by its place in the file.
  EXPECT_EQ(ShownName(), shown);
  EXPECT_EQ(shown, "Prince");
  EXPECT_EQ(tev.rec.CurrentRecord, 5);
}

class SortedSaveFailureTest : public SortedSaveTest {
 protected:
  // Started and sorted by last name, the save not yet run.
  Tev& StartSorted() {
    Tev& tev = StartUpOnly();
    tev.rec.PrimarySortKey = 2;
    EXPECT_EQ(SortUserFile(tev), SortOutcome::kSorted);
    return tev;
  }

  // The message that the save shows, and what it left on disk.
  std::string MessageOfSave(Tev& tev, std::optional<rlim_t> disk_room = {}) {
    std::optional<testing::FullDisk> full;
    if (disk_room) full.emplace(*disk_room);
    EXPECT_TRUE(testing::RunUntilKeysRunOut([&] { SaveSortedFile(tev); }));
    return Trim(h->Text(19, 4, 52));
  }
};

TEST_F(SortedSaveFailureTest, AFailedWriteLeavesTheUserFileAsItWas) {
  Tev& tev = StartSorted();
  const auto before = testing::FolderBytes(root);
  EXPECT_EQ(MessageOfSave(tev, 1000), "Cannot write USER.U$$: File too large");
  EXPECT_EQ(testing::FolderBytes(root), before) << "no temporary file, no backup, the index kept";
  EXPECT_EQ(tev.rec.PrimarySortKey, 2) << "the sorted view stays, to be saved later";
}

// Users the order names are gone: the save would drop them, so it says so
// and ends the sorted view instead, TEV running on.
TEST_F(SortedSaveFailureTest, AFileCutShorterSinceTheSortIsNotSaved) {
  Tev& tev = StartSorted();
  tev.rec.CurrentRecord = 1;
  const int shown = PhysicalRecord(tev.rec, 1);
  fs::resize_file(root + "/USER.BBS", 4 * kStride);
  const auto before = testing::FolderBytes(root);
  EXPECT_EQ(MessageOfSave(tev), "USER.BBS was cut short since the sort: not saved");
  EXPECT_EQ(testing::FolderBytes(root), before);
  // With the message read, the save returns, TEV running on.
  testing::Script(*h, {" "});
  EXPECT_FALSE(testing::RunUntilKeysRunOut([&] { SaveSortedFile(tev); }));
  EXPECT_EQ(tev.rec.PrimarySortKey, 0);
  EXPECT_EQ(tev.rec.LastRecord, 3);
  EXPECT_EQ(tev.rec.CurrentRecord, std::min(shown, 3)) << "the user shown, by its place";
}

TEST_F(SortedSaveFailureTest, AMissingUserFileIsNamed) {
  Tev& tev = StartSorted();
  fs::remove(root + "/USER.BBS");
  EXPECT_EQ(MessageOfSave(tev), "USER.BBS NOT Found!");
  EXPECT_FALSE(fs::exists(root + "/USER.BAK"));
}

}  // namespace
}  // namespace tev
