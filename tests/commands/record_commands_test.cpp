// Appending, deleting, making permanent and tagging, driven by keys: the
// screen they leave and the bytes they store.
#include "commands/record_commands.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "bbs_builder/bbs_tree.h"
#include "screen/main_loop.h"
#include "screen/record_screen.h"
#include "startup/key_table.h"
#include "support/bytes.h"
#include "support/full_disk.h"
#include "support/golden_screen.h"
#include "support/harness.h"
#include "support/read_calls.h"
#include "support/record_frame_text.h"
#include "support/sample_state.h"
#include "support/scratch_folder.h"
#include "userfile/user_file.h"

namespace tev {
namespace {

using testing::FileBytes;
using testing::PutText;
using testing::PutWord;
using testing::WordAt;
using testing::WriteBytes;

// Most cases leave the tree's record length alone and so use this both as the size of the compared
// image and as the distance between records. Only the cases that set record_length20 tell the two
// apart.
const std::size_t kImage = kDosLayout.recordSize;

// The fake clock's start, 21 Dec 2026 10:30:00, as a DOS date and time.
constexpr unsigned kStartDate = (2026 - 1980) * 512 + 12 * 32 + 21;
// Hours start at bit 11 and minutes at bit 5, which gives 20480 + 960 = 21440. The low five bits
// hold the seconds and stay 0.
constexpr unsigned kStartTime = 10 * 2048 + 30 * 32;

// The image an appended record must hold, written field by field at the
// record layout's offsets.
std::string NewRecordImage(unsigned slot, unsigned length20, const std::string& msg_area,
                           const std::string& file_area, unsigned level, unsigned old_level) {
  // Starts as all zeros and is compared whole, so a byte not set below is expected to be zero in
  // the stored record too.
  std::string image(kImage, '\0');
  PutText(image, 0, "New Record Created by TEV");
  PutWord(image, 108, slot);
  image[130] = 6;                  // help level Novice
  image[135] = 0x02;               // flags1: not available for chat
  PutWord(image, 138, 0x80);       // flags2: clear screen
  PutWord(image, 140, old_level);  // classOldLevel
  // The stride in units of 20 bytes: 23 stands for 460 and 24 for 480.
  image[161] = static_cast<char>(length20);
  image[174] = 80;                      // screen width
  image[175] = 25;                      // screen length
  image[201] = static_cast<char>(255);  // protocol None
  // Each stamp is a date word followed by a time word. The key scripts hold no pause before the
  // append, so all three equal the clock's start.
  for (std::size_t stamp : {192u, 240u, 244u}) {
    PutWord(image, stamp, kStartDate);
    PutWord(image, stamp + 2, kStartTime);
  }
  PutText(image, 262, msg_area);
  PutText(image, 326, file_area);
  PutWord(image, 404, level);
  return image;
}

// Each case writes a whole BBS into a scratch folder, runs the program over it with scripted keys,
// then looks at both the stored bytes and the last screen.
class RecordCommandsTest : public ::testing::Test {
 protected:
  // Ten sample users (slots 0-9) unless the case changes the tree first.
  void Build(const std::function<void(builder::BbsTree&)>& change = {}) {
    builder::BbsTree tree;
    tree.root = folder.Host();
    for (int n = 0; n < 10; ++n) tree.users.push_back(builder::SampleUser(n));
    if (change) change(tree);
    root = tree.Write();
    // A fatal assertion in a helper returns from the helper only; the calling test goes on.
    ASSERT_FALSE(root.empty());
    user_file = root + "/USER.BBS";
  }
  // Replaces the harness, so h, Title() and Mark() describe the latest run. The tail carries a
  // command line switch such as /g3, which starts on the third user, record 2.
  testing::Harness& Run(const std::function<void(ScriptedKeyboard&)>& keys,
                        const std::string& tail = "") {
    h = testing::RunWithKeys(root, keys, tail);
    return *h;
  }
  std::string Title() { return h->Text(2, 63, 14); }
  // Nine columns that hold the state of the shown record: blanks, DELETED, PERMANENT or TAGGED!.
  std::string Mark() { return h->Text(4, 70, 9); }

  testing::ScratchFolder folder;
  std::string root, user_file;
  std::unique_ptr<testing::Harness> h;
};

TEST_F(RecordCommandsTest, DecliningTheAppendChangesNothing) {
  Build();
  const std::string before = FileBytes(user_file);
  // A run without keys gives the reference screen that each declined append must return to.
  Run([](ScriptedKeyboard&) {});
  const std::string untouched_screen = h->Dump();
  // The last answer shows that a key which is neither yes nor no leaves the question open until
  // Esc.
  for (std::string answer : {"N", "n", "\x1B", "x\x1B"}) {
    Run([&](ScriptedKeyboard& k) {
      k.Press(ExtendedKey(scan::kIns));
      k.Press(ExtendedKey(scan::kDown));  // ignored by the question
      k.Type(answer);
    });
    EXPECT_EQ(FileBytes(user_file), before) << answer;
    EXPECT_EQ(h->tev.rec.LastRecord, 9) << answer;
    EXPECT_EQ(h->tev.rec.CurrentRecord, 0) << answer;
    EXPECT_EQ(h->Dump(), untouched_screen) << answer;
  }
}

TEST_F(RecordCommandsTest, AppendPutsANewRecordOnTheRecordGrid) {
  struct Case {
    std::string name;
    std::uint8_t length20;
    std::size_t tail;  // bytes of a partial record behind the last whole one
  } cases[] = {
      {"stride 460", 23, 0},
      {"stride 460 with a partial record", 23, 100},
      {"stride 480", 24, 0},
      {"stride 480 with a partial record", 24, 479},
  };
  for (const Case& c : cases) {
    Build([&](builder::BbsTree& tree) {
      tree.record_length20 = c.length20;
      tree.new_user_level = 40;
      tree.new_user_msg_area = "MUF";
      tree.new_user_file_area = "UPLOADS";
    });
    // Gives 460, where the image fills the record, or 480, where 20 bytes follow it.
    const std::size_t stride = c.length20 * 20u;
    const std::string records = FileBytes(user_file);
    // The partial record is filled with a byte that is not zero, so anything left of it behind the
    // new record would show up in the checks below.
    WriteBytes(user_file, records + std::string(c.tail, '\xAB'));
    Run([](ScriptedKeyboard& k) {
      k.Press(ExtendedKey(scan::kIns));
      k.Type("y");
    });
    const std::string after = FileBytes(user_file);
    // The new record starts where the partial one did, not behind it. With stride 480 and a tail
    // of 479 the file grows from 5279 bytes to 5280, a single byte.
    ASSERT_EQ(after.size(), 11 * stride) << c.name;
    EXPECT_EQ(after.substr(0, 10 * stride), records) << c.name;
    // Users 0 to 9 hold slots 0 to 9, so the new record gets slot 10. The old level 3 comes from
    // the class at level 40.
    EXPECT_EQ(after.substr(10 * stride, kImage),
              NewRecordImage(10, c.length20, "MUF", "UPLOADS", 40, 3))
        << c.name;
    // The bytes between the image and the next record must be zeros. At stride 460 both strings
    // are empty and the check holds by itself.
    EXPECT_EQ(after.substr(10 * stride + kImage), std::string(stride - kImage, '\0')) << c.name;

    EXPECT_EQ(h->tev.rec.CurrentRecord, 10) << c.name;
    EXPECT_EQ(h->tev.rec.LastRecord, 10) << c.name;
    // The append has already stored the record, so there is nothing left to write when the user
    // moves on.
    EXPECT_FALSE(h->tev.rec.ModifiedFlag) << c.name;
    EXPECT_EQ(Title(), "   11 of    11") << c.name;
    EXPECT_EQ(h->Text(4, 3, 25), "New Record Created by TEV") << c.name;
    EXPECT_EQ(h->Text(6, 49, 9), "Worthy   ") << c.name;
    EXPECT_EQ(h->Text(14, 29, 27).find("Getting Unique"), std::string::npos) << c.name;
  }
}

TEST_F(RecordCommandsTest, AppendWritesTheChangedRecordFirst) {
  Build();
  const std::string before = FileBytes(user_file);
  Run(
      [](ScriptedKeyboard& k) {
        // Changes the third user's state in memory only; at the moment Ins is pressed that change
        // is not yet in the file.
        k.Type("p");
        k.Press(ExtendedKey(scan::kIns));
        // Enter accepts the append, as Y does.
        k.Type("\r");
      },
      "/g3");
  std::string expected = before;
  // The state word of record 2, at 2 * 460 + 164 = 1084. It is the only difference expected among
  // the old records, so a change lost or written elsewhere fails the comparison.
  PutWord(expected, 2 * kImage + 164, kStatePermanent);
  EXPECT_EQ(FileBytes(user_file).substr(0, before.size()), expected);
  EXPECT_EQ(h->tev.rec.CurrentRecord, 10);
}

TEST_F(RecordCommandsTest, AppendTakesTheLowestFreeSlotAndTheLastMatchingClass) {
  struct Case {
    std::string name;
    std::vector<int> slots;
    std::uint16_t level;
    unsigned expected_slot, expected_old_level;
  } cases[] = {
      {"slots 0-3", {0, 1, 2, 3}, 30, 4, 2},
      {"a gap", {0, 1, 2, 4}, 30, 3, 2},
      {"two classes at the level: the last one", {5, 6, 7}, 60, 3, 9},
      {"no class at the level", {1, 2, 3}, 25, 4, 0},
  };
  // The expected slot is not simply the smallest unused number. Users on 5, 6 and 7 give 3, the
  // new record's own number; users on 1, 2 and 3 give 4 although 0 is unused; with 0, 1, 2 and 4
  // taken the gap at 3 is used.
  for (const Case& c : cases) {
    Build([&](builder::BbsTree& tree) {
      tree.users.resize(c.slots.size());
      for (std::size_t n = 0; n < c.slots.size(); ++n) {
        tree.users[n].setLastReadIndex(static_cast<std::uint16_t>(c.slots[n]));
      }
      // Present in each case but only matched at level 60, where it comes after the tree's own
      // class of that level. Its old level 9 in the new record proves that the later entry wins.
      tree.classes.push_back({60, 'G', "Gold", 9});
      tree.new_user_level = c.level;
    });
    Run([](ScriptedKeyboard& k) {
      k.Press(ExtendedKey(scan::kIns));
      k.Type("Y");
    });
    const std::string after = FileBytes(user_file);
    const std::size_t at = c.slots.size() * kImage;
    ASSERT_EQ(after.size(), at + kImage) << c.name;
    EXPECT_EQ(WordAt(after, at + 108), c.expected_slot) << c.name;
    EXPECT_EQ(WordAt(after, at + 404), c.level) << c.name;
    EXPECT_EQ(WordAt(after, at + 140), c.expected_old_level) << c.name;
  }
}

// A BBS node appends a user every half millisecond, each on the slot of its
// record number, while the operator appends five: the slot scan of 20,000
// users takes longer than that, so the node's users arrive between TEV's
// scan and its write, and none of TEV's users may take one of their slots.
TEST_F(RecordCommandsTest, AppendsBesideANodeThatAppendsToo) {
  Build([](builder::BbsTree& tree) {
    tree.users.clear();
    for (int n = 0; n < 20000; ++n) tree.users.push_back(builder::SampleUser(n));
  });
  // The node works through its own descriptor, so the two writers share nothing but the file
  // itself.
  const int fd = ::open(user_file.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  std::atomic<bool> stop = false;
  std::thread node([&] {
    while (!stop) {
      struct stat file {};
      ::fstat(fd, &file);
      // The division drops a partial record at the end, so the node also writes on the record
      // grid. The number is both its position and its slot.
      const auto n = static_cast<int>(file.st_size / kImage);
      const UserRecord user = builder::SampleUser(n);
      // The result is dropped because a short write does no lasting harm to the loop: the next
      // round computes the same record number and writes it again.
      static_cast<void>(::pwrite(fd, user.image().data(), kImage, static_cast<off_t>(n * kImage)));
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  });
  Run([](ScriptedKeyboard& k) {
    for (int i = 0; i < 5; ++i) {
      k.Press(ExtendedKey(scan::kIns));
      k.Type("Y");
    }
  });
  // The thread must have ended before the descriptor is closed and the file is read; otherwise a
  // write could still be under way.
  stop = true;
  node.join();
  ::close(fd);

  const std::string after = FileBytes(user_file);
  std::set<unsigned> slots;
  int ours = 0;
  for (std::size_t at = 0; at + kImage <= after.size(); at += kImage) {
    // The insert reports false when the slot is already in the set, which means that two records
    // share it.
    EXPECT_TRUE(slots.insert(WordAt(after, at + 108)).second)
        << "record " << at / kImage << " has the slot " << WordAt(after, at + 108) << " again";
    if (after.compare(at, 25, "New Record Created by TEV") == 0) ++ours;
  }
  // Not five: the node writes at a position taken from an earlier file size and can land on a
  // record that TEV has put there in the meantime. One survivor is enough to show that the appends
  // took part in the check.
  EXPECT_GE(ours, 1);
}

// The states of the tree's first four users and what a key makes of them.
TEST_F(RecordCommandsTest, DeleteAndPermanentToggleTheState) {
  struct Case {
    std::string name;
    std::string start;  // /g switch: 1 normal, 2 permanent, 3 deleted, 4 sysop
    std::vector<std::string> keys;
    std::uint16_t expected;
    std::string refusal;  // the message shown, "" when the key was accepted
  } cases[] = {
      {"P on permanent", "/g2", {"P"}, kStateNormal, ""},
      {"P on deleted", "/g3", {"p"}, kStatePermanent, ""},
      {"P on normal", "/g1", {"P"}, kStatePermanent, ""},
      {"D on normal", "/g1", {"D"}, kStateDeleted, ""},
      {"Del on deleted", "/g3", {ExtendedKey(scan::kDel)}, kStateNormal, ""},
      {"D twice", "/g1", {"d", "D"}, kStateNormal, ""},
      {"D on permanent", "/g2", {"D"}, kStatePermanent, "TEV will not delete a permanent record!"},
      {"Del on permanent",
       "/g2",
       {ExtendedKey(scan::kDel)},
       kStatePermanent,
       "TEV will not delete a permanent record!"},
      {"D on sysop", "/g4", {"D"}, kStateNormal, "TEV will not delete a Sysop record!"},
      {"P on sysop", "/g4", {"P"}, kStatePermanent, ""},
  };
  // Gives the four start switches their records: normal, permanent, deleted and sysop. Level 100
  // makes the last one a sysop, and the others are set to 30 to stay clear of that rule.
  Build([](builder::BbsTree& tree) {
    tree.users[0].setAccessLevel(30);
    tree.users[1].setRecordState(kStatePermanent);
    tree.users[1].setAccessLevel(30);
    tree.users[2].setRecordState(kStateDeleted);
    tree.users[2].setAccessLevel(30);
    tree.users[3].setAccessLevel(100);
  });
  const std::string before = FileBytes(user_file);
  // Indexed by the stored state value, so the order must follow the values of kStateNormal,
  // kStateDeleted and kStatePermanent.
  const char* marks[] = {"         ", "  DELETED", "PERMANENT"};
  for (const Case& c : cases) {
    // The switch counts from 1 and the file from 0, so /g3 means record 2.
    const std::size_t record = static_cast<std::size_t>(c.start[2] - '1');
    // The second run of the previous case stored its change, so each case starts again from the
    // original bytes.
    WriteBytes(user_file, before);
    Run(
        [&](ScriptedKeyboard& k) {
          for (const std::string& key : c.keys) k.Press(key);
        },
        c.start);
    if (c.refusal.empty()) {
      EXPECT_EQ(Mark(), marks[c.expected]) << c.name;
      EXPECT_EQ(h->Foreground(4, 70), h->tev.palette[12]) << c.name;
      EXPECT_EQ(h->Background(4, 70), h->tev.palette.BackScreen) << c.name;
      EXPECT_TRUE(h->tev.rec.ModifiedFlag) << c.name;
    } else {
      // The keys ran out while the message waited.
      EXPECT_NE(h->Text(19, 4, 52).find(c.refusal), std::string::npos) << c.name << h->Dump();
      EXPECT_FALSE(h->tev.rec.ModifiedFlag) << c.name;
    }
    EXPECT_EQ(FileBytes(user_file), before) << c.name << ": stored before the record was left";

    // Leaving the record stores the state; coming back shows it.
    Run(
        [&](ScriptedKeyboard& k) {
          for (const std::string& key : c.keys) k.Press(key);
          // Outlasts the wait of a refusal message, so that the Down key reaches the record
          // screen. An accepted key shows no message and the pause merely passes.
          k.Pause(3500);
          k.Press(ExtendedKey(scan::kDown));
          k.Press(ExtendedKey(scan::kUp));
        },
        c.start);
    std::string expected = before;
    // For /g4 this is 3 * 460 + 164 = 1544. In the refused cases the expected state equals the old
    // one, and the file must come out unchanged.
    PutWord(expected, record * kImage + 164, c.expected);
    EXPECT_EQ(FileBytes(user_file), expected) << c.name;
    EXPECT_EQ(Mark(), marks[c.expected]) << c.name;
    // The frame line under the message must be drawn again once the message has gone.
    EXPECT_EQ(h->Text(17, 23, 16), testing::RecordFrameText(17, 23, 16)) << c.name;
  }
}

// A disk that fills up in the middle of the new record: the file is put back
// as it was, and the program ends through the failure exit.
TEST_F(RecordCommandsTest, AnAppendThatCannotBeWrittenWholeIsCutBack) {
  struct Case {
    std::string name;
    std::uint8_t length20;
    std::size_t tail;  // bytes of a partial record behind the last whole one
    std::size_t room;  // bytes the disk takes beyond the file's end
  } cases[] = {
      {"stride 460", 23, 0, 100},
      {"stride 480, no room at all", 24, 0, 0},
      {"stride 480 with a partial record", 24, 100, 200},
  };
  for (const Case& c : cases) {
    Build([&](builder::BbsTree& tree) { tree.record_length20 = c.length20; });
    // The partial record belongs to the expected result: cutting back restores the exact old
    // length and bytes, not just the whole records.
    const std::string before = FileBytes(user_file) + std::string(c.tail, '\xAB');
    WriteBytes(user_file, before);
    testing::Harness run(root);
    run.keys.Press(ExtendedKey(scan::kIns));
    run.keys.Type("y");
    int errorlevel;
    {
      // The limit is a total file size and holds only inside this block, so the checks and the
      // next Build can write and read freely. In the last case the record starts at 4800 and the
      // limit is 4900 + 200 = 5100, so 300 of its 480 bytes fit.
      testing::FullDisk full_disk(before.size() + c.room);
      errorlevel = run.Run();
    }
    EXPECT_EQ(errorlevel, 1) << c.name;
    EXPECT_NE(run.output.str().find("error code = D032."), std::string::npos)
        << c.name << run.output.str();
    EXPECT_TRUE(FileBytes(user_file) == before) << c.name << ": the file is as it was";
  }
}

// Screen-level: the program state set up by hand on the tree's files.
class RecordCommandsScreenTest : public ::testing::Test {
 protected:
  // Six users and a harness whose program is never run; the tests call HandleKey themselves and
  // can look at the state between two keys.
  void SetUp() override {
    builder::BbsTree tree;
    tree.root = folder.Host();
    for (int n = 0; n < 6; ++n) tree.users.push_back(builder::SampleUser(n));
    root = tree.Write();
    ASSERT_FALSE(root.empty());
    h = std::make_unique<testing::Harness>(root);
    testing::FillSampleState(h->tev, kColor1);
    h->tev.paths.UserFileBase = "USER";
    h->tev.paths.UserFilePath = "USER.BBS";
  }

  // Starts on a display position of the current file, as the loop would.
  void Show(std::int32_t position) {
    RecordBuffer& rec = h->tev.rec;
    rec.LastRecord = CountRecords(h->files, h->tev.CurrentFile().path, rec);
    rec.CurrentRecord = position;
    StartInteractive(h->tev);
  }

  testing::ScratchFolder folder;
  std::string root;
  std::unique_ptr<testing::Harness> h;
};

TEST_F(RecordCommandsScreenTest, AppendInASortedViewShowsTheNewRecordLast) {
  RecordBuffer& rec = h->tev.rec;
  rec.PrimarySortKey = 1;
  // Maps display positions to record numbers, here in reverse: position 0 shows record 5 and
  // position 5 shows record 0.
  rec.RecordOrder = {5, 4, 3, 2, 1, 0};
  Show(0);
  const std::string before = FileBytes(root + "/USER.BBS");
  // The answer has to be waiting before Ins is handled, because the question reads it from inside
  // that call.
  h->keys.Type("Y");
  HandleKey(h->tev, MainKeys(), ExtendedKey(scan::kIns));

  EXPECT_EQ(rec.CurrentRecord, 6);
  EXPECT_EQ(rec.LastRecord, 6);
  // The new record goes to the end of the view and is not sorted in, so the old positions keep
  // their meaning.
  EXPECT_EQ(rec.RecordOrder, (std::vector<std::int32_t>{5, 4, 3, 2, 1, 0, 6}));
  EXPECT_EQ(h->Text(2, 63, 14), "    7 of     7");
  EXPECT_EQ(h->Text(4, 3, 25), "New Record Created by TEV");

  // A change to the shown record lands on the new record, nowhere else.
  HandleKey(h->tev, MainKeys(), "P");
  // Leaving the record is what stores the change. Up goes from position 6 to 5, which the order
  // maps to record 0, hence the first sample user below.
  HandleKey(h->tev, MainKeys(), ExtendedKey(scan::kUp));
  const std::string after = FileBytes(root + "/USER.BBS");
  ASSERT_EQ(after.size(), 7 * kImage);
  EXPECT_EQ(after.substr(0, 6 * kImage), before);
  EXPECT_EQ(after.substr(6 * kImage, 36).substr(0, 25), "New Record Created by TEV");
  EXPECT_EQ(WordAt(after, 6 * kImage + 164), kStatePermanent);
  EXPECT_EQ(rec.CurrentRecord, 5);
  EXPECT_EQ(rec.record.userName(), builder::SampleUser(0).userName());
}

TEST_F(RecordCommandsScreenTest, AppendAfterANodeAppendedShowsTheRecordItWrote) {
  struct Case {
    std::string name;
    std::vector<std::int32_t> order;  // empty: no sorted view
    std::vector<std::int32_t> expected_order;
  } cases[] = {
      {"file order", {}, {}},
      {"sorted view", {5, 4, 3, 2, 1, 0}, {5, 4, 3, 2, 1, 0, 6, 7}},
  };
  const std::string users = FileBytes(root + "/USER.BBS");
  std::string node_user = users.substr(0, kImage);
  // The explicit length of 16 keeps the terminating zero behind the 15 letters, which a plain
  // conversion from the literal would drop.
  PutText(node_user, 0, std::string("Added By A Node\0", 16));
  WriteBytes(root + "/node-user.bin", node_user);
  for (const Case& c : cases) {
    WriteBytes(root + "/USER.BBS", users);
    RecordBuffer& rec = h->tev.rec;
    rec.PrimarySortKey = c.order.empty() ? 0 : 1;
    rec.RecordOrder = c.order;
    // Comes before the node's append on purpose: the program's last record is still 5 when Ins
    // arrives, while the file already ends with record 6.
    Show(0);
    // Another program appends user 7 while TEV shows 6 users.
    const std::string node = "cat '" + root + "/node-user.bin' >> '" + root + "/USER.BBS'";
    ASSERT_EQ(std::system(node.c_str()), 0);
    h->keys.Type("Y");
    HandleKey(h->tev, MainKeys(), ExtendedKey(scan::kIns));

    EXPECT_EQ(rec.CurrentRecord, 7) << c.name;
    EXPECT_EQ(rec.LastRecord, 7) << c.name;
    // A sorted view must take in both newcomers, the node's record 6 and TEV's record 7; without a
    // view the order stays empty.
    EXPECT_EQ(rec.RecordOrder, c.expected_order) << c.name;
    EXPECT_EQ(h->Text(2, 63, 14), "    8 of     8") << c.name;
    EXPECT_EQ(h->Text(4, 3, 25), "New Record Created by TEV") << c.name;

    // A change to the shown record lands on TEV's new record; the node's
    // user is the one before it.
    HandleKey(h->tev, MainKeys(), "P");
    HandleKey(h->tev, MainKeys(), ExtendedKey(scan::kUp));
    const std::string after = FileBytes(root + "/USER.BBS");
    ASSERT_EQ(after.size(), 8 * kImage) << c.name;
    EXPECT_EQ(after.substr(0, 7 * kImage), users + node_user) << c.name;
    EXPECT_EQ(after.substr(7 * kImage, 25), "New Record Created by TEV") << c.name;
    EXPECT_EQ(WordAt(after, 7 * kImage + 164), kStatePermanent) << c.name;
    EXPECT_EQ(h->Text(4, 3, 15), "Added By A Node") << c.name;
  }
}

TEST_F(RecordCommandsScreenTest, AppendWithEverySlotTakenIsRefused) {
  // 65,536 users holding every slot value once.
  const std::string first = FileBytes(root + "/USER.BBS").substr(0, kImage);
  std::string users;
  users.reserve(65536 * kImage);
  for (unsigned slot = 0; slot < 65536; ++slot) {
    std::string user = first;
    // The slot is a 16-bit word, so the values 0 to 65535 leave no number for another user.
    PutWord(user, 108, slot);
    users += user;
  }
  WriteBytes(root + "/USER.BBS", users);
  Show(3);
  const std::string record_screen = testing::TextGrid(h->screen());
  std::vector<std::string> shown_messages;
  // The message is gone again when HandleKey returns, so its text is collected each time the
  // screen is shown.
  h->display.on_show = [&](const Screen&) { shown_messages.push_back(h->Text(19, 4, 52)); };
  h->keys.Type("Y");
  h->keys.Pause(3100);  // the message's wait runs out
  HandleKey(h->tev, MainKeys(), ExtendedKey(scan::kIns));

  EXPECT_NE(std::find(shown_messages.begin(), shown_messages.end(),
                      "    No unique LR Ptr left: all 65536 are in use!    "),
            shown_messages.end());
  EXPECT_EQ(h->display.Bells(), 1);
  // Compared inside EXPECT_TRUE so that a failure prints the note and not about 30 MB of records.
  EXPECT_TRUE(FileBytes(root + "/USER.BBS") == users) << "the file is unchanged";
  EXPECT_EQ(h->tev.rec.CurrentRecord, 3);
  EXPECT_EQ(h->tev.rec.LastRecord, 65535);
  EXPECT_EQ(h->tev.rec.record.lastReadIndex(), 3) << "the record shown is back in the buffer";
  EXPECT_EQ(testing::TextGrid(h->screen()), record_screen) << "the record screen is back whole";
}

TEST_F(RecordCommandsScreenTest, TheSlotBoxReachesTheDisplayBeforeTheScan) {
  Show(0);
  const std::string user_file = root + "/USER.BBS";
  const std::uintmax_t length = std::filesystem::file_size(user_file);
  std::string last_box_before_the_write;
  // The file keeps its old length until the new record is written, so the text kept last is what
  // the operator saw just before the write. Later screens are ignored.
  h->display.on_show = [&](const Screen&) {
    if (std::filesystem::file_size(user_file) == length) {
      last_box_before_the_write = h->Text(14, 31, 23);
    }
  };
  h->keys.Type("Y");
  HandleKey(h->tev, MainKeys(), ExtendedKey(scan::kIns));
  EXPECT_EQ(last_box_before_the_write, " Getting Unique LR Ptr ");
  EXPECT_EQ(h->tev.rec.LastRecord, 6);
}

TEST_F(RecordCommandsScreenTest, AppendReadsTheUserFileInBlocks) {
  const std::string first = FileBytes(root + "/USER.BBS").substr(0, kImage);
  std::string users;
  for (unsigned slot = 0; slot < 5000; ++slot) users += first;
  WriteBytes(root + "/USER.BBS", users);
  Show(0);
  // Taken after Show, so that the reads which count the records and load the first one stay out of
  // the measurement.
  const std::optional<std::uint64_t> before = testing::ReadCalls();
  if (!before) GTEST_SKIP() << "no read count from the kernel";
  h->keys.Type("Y");
  HandleKey(h->tev, MainKeys(), ExtendedKey(scan::kIns));
  const std::uint64_t reads = *testing::ReadCalls() - *before;
  EXPECT_EQ(h->tev.rec.LastRecord, 5000);
  // 2.3 MB: a few dozen reads of large blocks, not one per record.
  EXPECT_LT(reads, 100u);
}

TEST_F(RecordCommandsScreenTest, SpaceTogglesTheTagOfAPurgedUser) {
  struct Case {
    std::string name;
    std::uint16_t state;
    int presses;
    std::uint16_t expected;
    std::string mark;
  } cases[] = {
      {"normal", kStateNormal, 1, kStateTagged, " TAGGED! "},
      {"deleted", kStateDeleted, 1, kStateTagged, " TAGGED! "},
      {"permanent", kStatePermanent, 1, kStateTagged, " TAGGED! "},
      {"tagged", kStateTagged, 1, kStateDeleted, "  DELETED"},
      {"normal, twice", kStateNormal, 2, kStateDeleted, "  DELETED"},
  };
  const std::string users = FileBytes(root + "/USER.BBS");
  for (const Case& c : cases) {
    // Three purged users; the middle one is worked on.
    std::string purged = users.substr(0, 3 * kImage);
    PutWord(purged, kImage + 164, c.state);
    WriteBytes(root + "/USER.PRG", purged);
    // Turns the current file from USER.BBS into USER.PRG, so it has to be set before Show counts
    // and loads.
    h->tev.rec.RestoreMode = true;
    Show(1);
    // Space turns any untagged state into tagged, and tagged into deleted. The earlier state is
    // not remembered: a normal user pressed twice ends as deleted, not normal.
    for (int n = 0; n < c.presses; ++n) HandleKey(h->tev, MainKeys(), " ");

    std::string expected = purged;
    PutWord(expected, kImage + 164, c.expected);
    // The tag is in the file as soon as the key is handled, without leaving the record, which is
    // why the modified flag stays clear.
    EXPECT_EQ(FileBytes(root + "/USER.PRG"), expected) << c.name;
    EXPECT_EQ(FileBytes(root + "/USER.BBS"), users) << c.name;
    EXPECT_FALSE(h->tev.rec.ModifiedFlag) << c.name;
    EXPECT_EQ(h->Text(4, 70, 9), c.mark) << c.name;
    const Palette& p = h->tev.palette;
    const bool tagged = c.expected == kStateTagged;
    EXPECT_EQ(h->Foreground(4, 70), tagged ? p[15] : p[12]) << c.name;
    EXPECT_EQ(h->Background(4, 70), tagged ? p.BackInput : p.BackScreen) << c.name;
  }
}

TEST_F(RecordCommandsScreenTest, TaggedMarkInMonoIsBlackOnLightGrey) {
  h->tev.config.ColourScheme = kMono;
  // The palette is computed from the scheme, so changing the scheme alone would leave the old
  // colours in use.
  h->tev.palette = ComputePalette(kMono);
  WriteBytes(root + "/USER.PRG", FileBytes(root + "/USER.BBS"));
  h->tev.rec.RestoreMode = true;
  Show(0);
  HandleKey(h->tev, MainKeys(), " ");
  EXPECT_EQ(h->Text(4, 70, 9), " TAGGED! ");
  EXPECT_EQ(h->Foreground(4, 70), 0);
  EXPECT_EQ(h->Background(4, 70), 7);
}

TEST_F(RecordCommandsScreenTest, RecordCommandsKeepToTheirMode) {
  const std::string users = FileBytes(root + "/USER.BBS");
  WriteBytes(root + "/USER.PRG", users);
  // In restore mode the existence commands are off; no key is waiting, so
  // an append prompt would end the script.
  h->tev.rec.RestoreMode = true;
  Show(2);
  for (const std::string& key :
       {std::string("D"), std::string("P"), ExtendedKey(scan::kDel), ExtendedKey(scan::kIns)}) {
    // Nothing may be stored, and with no keys queued a command that asked a question would fail
    // here.
    HandleKey(h->tev, MainKeys(), key);
  }
  EXPECT_EQ(h->tev.rec.record.recordState(), kStateNormal);
  EXPECT_EQ(h->tev.rec.LastRecord, 5);
  EXPECT_EQ(FileBytes(root + "/USER.PRG"), users);
  EXPECT_EQ(FileBytes(root + "/USER.BBS"), users);

  // Outside it, Space tags nothing.
  h->tev.rec.RestoreMode = false;
  // Shown again because the current file has changed with the mode; the record in the buffer came
  // from USER.PRG.
  Show(2);
  HandleKey(h->tev, MainKeys(), " ");
  EXPECT_EQ(h->tev.rec.record.recordState(), kStateNormal);
  EXPECT_FALSE(h->tev.rec.ModifiedFlag);
}

}  // namespace
}  // namespace tev
