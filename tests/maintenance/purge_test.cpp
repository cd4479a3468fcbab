/*
 * Runs the user purge on a small generated tree, both as the /p batch run and from the interactive
 * pack command, and compares the files byte for byte with what they held before. Six sample users
 * cover the outcomes: kept, deleted, condemned by the call limit, and permanent. Tests adjust the
 * tree first, write it to disk, take the old bytes, run, and read the results by fixed offsets.
 * Refused and failed runs are checked by comparing the whole folder, with the log left out where
 * the run may write one.
 */
#include "maintenance/purge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "maintenance/sort_order.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "purged_users.h"
#include "state/purge_rule.h"
#include "support/full_disk.h"
#include "support/program_test.h"
#include "support/run_binary.h"
#include "support/screen_script.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using builder::MakeStamp;
using testing::CString;
using testing::FileBytes;
using Names = std::vector<std::string>;

constexpr std::size_t kStride = 480;  // 20 bytes beyond every record image
constexpr std::size_t kImage = 460;
constexpr std::size_t kStateAt = 164, kDescriptionAt = 236;  // the 460-byte layout's offsets

// The values that decide whether a user goes. The position in the table is also the record number
// in the user file, which the tests use to pair old and new records.
struct Sample {
  const char* name;
  std::uint16_t level, state, calls;
};

// Limited (20) users go after at most 5 calls; Normal (30) users are never
// condemned by the limits.
const Sample kUsers[] = {
    {"Ada Sysop", 100, kStateNormal, 900},   // 0: kept
    {"Mary Evans", 30, kStateDeleted, 900},  // 1: deleted
    {"John Smith", 20, kStateNormal, 2},     // 2: condemned
    {"Ann Evans", 20, kStateNormal, 9},      // 3: kept
    {"Prince", 20, kStatePermanent, 0},      // 4: permanent, kept
    {"Zero Slot", 30, kStateDeleted, 1},     // 5: deleted, last-read pointer 0
};

// Builds the tree in memory only. A test may still change users, descriptions or configuration
// until it writes the tree, and the file helpers work only after that, since they read below root.
class PurgeTest : public testing::ProgramTest {
 protected:
  PurgeTest() {
    tree.users.clear();
    for (std::size_t n = 0; n < std::size(kUsers); ++n) {
      UserRecord user = builder::SampleUser(static_cast<int>(n));
      user.setUserName(kUsers[n].name);
      user.setAccessLevel(kUsers[n].level);
      user.setRecordState(kUsers[n].state);
      user.setCallCount(kUsers[n].calls);
      user.setLastCallStamp(MakeStamp(2026, 12, 1));
      tree.users.push_back(user);
    }
    // Users 0 and 5 get each other's pointers, so a purged user holds pointer 0. If the purge did
    // not skip it, slot 0 would be cleared, and the batch test would see that.
    tree.users[5].setLastReadIndex(0);
    tree.users[0].setLastReadIndex(5);
    // The record length is stored in units of 20 bytes: 480 / 20 = 24.
    tree.record_length20 = kStride / 20;
    tree.descriptions = {{0, "The sysop"}, {2, "Gone soon"}, {3, "Ann, kept"}};
    tree.message_areas = {{"MSG", "MSG\\GENERAL\\", false}, {"SQ", "MSG\\PUBLIC"}};
    Config config;
    SetPurgeRule(config, 2, {true, 0, 5});       // Limited
    // The limit is far above any sample's calls on purpose: a Normal user with 900 calls would be
    // condemned if the switch were ignored.
    SetPurgeRule(config, 3, {false, 1, 30000});  // Normal: switched off
    config.SetLogFileName("PURGE.LOG");
    tree.config = config.record;
  }

  std::string File(const std::string& name) const { return FileBytes(root + "/" + name); }
  std::string Record(const std::string& bytes, std::size_t n, std::size_t size) const {
    return bytes.substr(n * size, size);
  }
  void WriteTagFiles() {
    fs::create_directories(root + "/OLR/Dats");
    for (const char* name : {"00000000", "00000001", "00000002", "00000003"}) {
      testing::WriteBytes(root + "/OLR/Dats/" + name + ".DAT", "tags");
    }
  }
  // Returns the log's lines without their CR LF. Text after the last CR LF is dropped, and blank
  // lines are kept as empty strings, which is why the expected lists begin and end with one.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    const std::string log = File("PURGE.LOG");
    for (std::size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2) {
      // Characters 1 to 16 are cut out and the leading mark is kept, leaving for example "+ TEV
      // Begin, purging user base." Lines of 23 characters or fewer pass unchanged, so blank lines
      // never reach substr(17), which would throw.
      const std::string line = log.substr(at, end - at);
      // The stamp is the clock's: the lines compare without it.
      lines.push_back(line.size() > 23 ? line.substr(0, 1) + line.substr(17) : line);
    }
    return lines;
  }
  // The name lies at the start of each record, so stepping by the record size is enough. The size
  // must be the file's own: 480 for the user file, 460 for the purged users. A partial record at
  // the end is ignored.
  static Names NamesIn(const std::string& bytes, std::size_t size) {
    Names names;
    for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
      names.push_back(CString(bytes, at));
    }
    return names;
  }
  // The description the record's offset points at in the file given.
  static std::string DescriptionOf(const std::string& record, const std::string& descriptions) {
    // Offset 0 means no description. Otherwise it points at an entry whose first 4 bytes are the
    // owner and the length, a word each, with the text after them. The file opens with a 2-byte
    // mark, so a first entry at 2 has its text at 6.
    const std::uint32_t at = testing::LongAt(record, kDescriptionAt);
    if (at == 0) return "";
    return CString(descriptions, at + 4);
  }
};

TEST_F(PurgeTest, TheBatchPurgeMovesThePurgedUsersAndKeepsTheOthersWhole) {
  root = tree.Write();
  WriteTagFiles();
  // The old bytes are read before the run, because the purge replaces both files.
  const std::string old = File("USER.BBS");
  const std::string old_descriptions = File("USER.EXT");
  testing::Harness run(root);
  EXPECT_EQ(run.Run("/p"), 0) << run.output.str();

  const std::string users = File("USER.BBS");
  EXPECT_EQ(NamesIn(users, kStride), (Names{"Ada Sysop", "Ann Evans", "Prince"}));
  // Pairs of new and old record numbers: with records 1, 2 and 5 gone, old record 3 becomes 1 and
  // old record 4 becomes 2.
  for (const auto& [now, was] : {std::pair{0, 0}, {1, 3}, {2, 4}}) {
    std::string record = Record(users, static_cast<std::size_t>(now), kStride);
    std::string before = Record(old, static_cast<std::size_t>(was), kStride);
    // Offsets may move when the description file is rewritten, so the texts are compared, and then
    // the offset is blanked in both copies before the records are compared whole.
    EXPECT_EQ(DescriptionOf(record, File("USER.EXT")), DescriptionOf(before, old_descriptions));
    record.replace(kDescriptionAt, 4, 4, '\0');
    before.replace(kDescriptionAt, 4, 4, '\0');
    EXPECT_EQ(record, before) << "record " << was << " whole, trailing bytes included";
  }
  EXPECT_EQ(File("USER.BAK"), old);
  EXPECT_EQ(File("USER.EXB"), old_descriptions);
  EXPECT_EQ(File("USER.EXT").substr(0, 2), "M!");
  // The text's closing zero makes 10 bytes of 9 characters, so the file is 2 + 2 * 14 = 30 bytes.
  // John's entry is gone with him.
  EXPECT_EQ(File("USER.EXT").size(), 2 + 2 * (4 + 10)) << "two entries of 9 characters";

  const std::string purged = File("USER.PRG");
  // Purged users are stored as bare 460-byte images, without the 20 trailing bytes that the user
  // file's records carry.
  ASSERT_EQ(purged.size(), 3 * kImage);
  for (const auto& [at, was] : {std::pair{0, 1}, {1, 2}, {2, 5}}) {
    std::string image = Record(purged, static_cast<std::size_t>(at), kImage);
    // John was condemned while his state was normal, so this shows that the purge sets the state
    // itself. The description offset is zeroed because the old description does not move along.
    EXPECT_EQ(testing::WordAt(image, kStateAt), kStateDeleted);
    EXPECT_EQ(testing::LongAt(image, kDescriptionAt), 0u);
    std::string before = Record(old, static_cast<std::size_t>(was), kStride).substr(0, kImage);
    // The two fields the purge may change are put back from the old record, so that the comparison
    // covers all the other bytes.
    image.replace(kStateAt, 2, before, kStateAt, 2);
    image.replace(kDescriptionAt, 4, before, kDescriptionAt, 4);
    EXPECT_EQ(image, before) << "record " << was;
  }
  EXPECT_FALSE(fs::exists(root + "/USER.IDX"));
  EXPECT_FALSE(fs::exists(root + "/USER.U$$"));
  EXPECT_FALSE(fs::exists(root + "/USER.E$$"));

  // Slots 1 and 2 are cleared in both areas; pointer 0 (user 5) is skipped.
  const std::string msg = File("MSG/GENERAL/LASTREAD.BBS");
  const std::string squish = File("MSG/PUBLIC.SQL");
  // A slot is a 2-byte word in LASTREAD.BBS and a 4-byte long in the .SQL file, so slot 3 lies at
  // byte 6 in one and at byte 12 in the other. The expected value is cut to 16 bits to fit the
  // word.
  EXPECT_EQ(testing::WordAt(msg, 0), builder::LastReadValue(0, 0) & 0xFFFF);
  EXPECT_EQ(testing::WordAt(msg, 2), 0u);
  EXPECT_EQ(testing::WordAt(msg, 4), 0u);
  EXPECT_EQ(testing::WordAt(msg, 6), builder::LastReadValue(0, 3) & 0xFFFF);
  EXPECT_EQ(testing::LongAt(squish, 4), 0u);
  EXPECT_EQ(testing::LongAt(squish, 8), 0u);
  EXPECT_EQ(testing::LongAt(squish, 12), builder::LastReadValue(1, 3));
  // Zero Slot is purged with pointer 0, yet 00000000.DAT must stay.
  EXPECT_TRUE(fs::exists(root + "/OLR/Dats/00000000.DAT"));
  EXPECT_FALSE(fs::exists(root + "/OLR/Dats/00000001.DAT"));
  EXPECT_FALSE(fs::exists(root + "/OLR/Dats/00000002.DAT"));
  EXPECT_TRUE(fs::exists(root + "/OLR/Dats/00000003.DAT"));

  EXPECT_EQ(LogLines(), (Names{"", "+ TEV  Begin, purging user base.",
                               "! TEV  Mary Evans                           Deleted flag set.",
                               "! TEV  John Smith                           Calls less than 5.",
                               "! TEV  Zero Slot                            Deleted flag set.",
                               "+ TEV  End, purged 3 user(s).", ""}));
  const std::string output = run.output.str();
  EXPECT_NE(output.find(" Purging:                             Reason:\n \xE2\x94\x80"),
            std::string::npos)
      << output;
  EXPECT_TRUE(
      output.ends_with(" Mary Evans                           Deleted flag set.\n"
                       " John Smith                           Calls less than 5.\n"
                       " Zero Slot                            Deleted flag set.\n"
                       "\n"
                       " Purging last read pointers...\n"
                       " Deleting MTAG files...\n"
                       " Finished purging!  Purged 3 user(s).\n"))
      << output;
  // Batch output has to be plain text, with no escape sequences for colours or cursor moves.
  EXPECT_EQ(output.find('\x1B'), std::string::npos);
}

TEST_F(PurgeTest, WithNobodyToPurgeEveryFileStaysAsItWas) {
  for (UserRecord& user : tree.users) {
    // Only deleted users are reset, so Prince stays permanent. Mary, now normal with 900 calls, is
    // below her class's 30000 and is kept only because that rule is switched off.
    if (user.recordState() == kStateDeleted) user.setRecordState(kStateNormal);
    user.setCallCount(900);
  }
  root = tree.Write();
  auto before = testing::FolderBytes(root);
  testing::Harness run(root);
  EXPECT_EQ(run.Run("/p"), 0);
  auto after = testing::FolderBytes(root);
  // The run does write its log, so that is the one file left out of the comparison.
  after.erase(root + "/PURGE.LOG");
  EXPECT_EQ(after, before) << "no .U$$, .E$$, .PRG or backup left";
  EXPECT_TRUE(run.output.str().ends_with(" No users to purge...\n")) << run.output.str();
  EXPECT_EQ(LogLines(),
            (Names{"", "+ TEV  Begin, purging user base.", "+ TEV  End, no users purged.", ""}));
}

TEST_F(PurgeTest, ASecondRunAppendsOnlyTheUsersItPurges) {
  root = tree.Write();
  testing::Harness first(root);
  ASSERT_EQ(first.Run("/p"), 0);
  const std::string after_first = File("USER.PRG");
  // Ann Evans, the second record now, is deleted before the next run.
  std::string users = File("USER.BBS");
  // Sets the low byte of the state word in record 1, at 480 + 164 = 644, which marks her as
  // deleted.
  users[kStride + kStateAt] = 1;
  testing::WriteBytes(root + "/USER.BBS", users);
  testing::Harness second(root);
  ASSERT_EQ(second.Run("/p"), 0);
  const std::string purged = File("USER.PRG");
  // The earlier images must still be there unchanged at the front, with the new one after them.
  EXPECT_EQ(purged.substr(0, after_first.size()), after_first);
  EXPECT_EQ(NamesIn(purged, kImage), (Names{"Mary Evans", "John Smith", "Zero Slot", "Ann Evans"}));
  EXPECT_EQ(NamesIn(File("USER.BBS"), kStride), (Names{"Ada Sysop", "Prince"}));
}

// Each case damages only the first entry, which is Ada's: bytes 2 and 3 hold its owner and bytes 4
// and 5 its length. An entry that does not fit is dropped and its user left without a description,
// while the purge itself still succeeds.
TEST_F(PurgeTest, DescriptionsFollowTheirOwnersAndAnEmptyFileGoes) {
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;  // of the description file
    std::string sysop;                         // Ada's description afterwards
  } cases[] = {
      {"sound entries", [](std::string&) {}, "The sysop"},
      {"another owner", [](std::string& ext) { ext[2] = 9; }, ""},
      {"length 0", [](std::string& ext) { ext[4] = ext[5] = 0; }, ""},
      {"length 167", [](std::string& ext) { ext[4] = static_cast<char>(167), ext[5] = 0; }, ""},
  };
  for (const Case& c : cases) {
    root.clear();
    // The folder is emptied for each case, since backups and purged users from the run before
    // would otherwise still lie there.
    fs::remove_all(folder.path());
    root = tree.Write();
    std::string ext = File("USER.EXT");
    c.damage(ext);
    testing::WriteBytes(root + "/USER.EXT", ext);
    testing::Harness run(root);
    ASSERT_EQ(run.Run("/p"), 0) << c.name;
    const std::string sysop = File("USER.BBS").substr(0, kStride);
    EXPECT_EQ(DescriptionOf(sysop, File("USER.EXT")), c.sysop) << c.name;
    // Ann is record 1 after the purge. Her text must survive even where the length of the entry
    // before hers is wrong.
    EXPECT_EQ(DescriptionOf(File("USER.BBS").substr(kStride, kStride), File("USER.EXT")),
              "Ann, kept")
        << c.name;
  }
  // Only the purged John had a description: no description file is left,
  // the old one is the backup.
  root.clear();
  fs::remove_all(folder.path());
  tree.descriptions = {{2, "Gone soon"}};
  root = tree.Write();
  const std::string old_descriptions = File("USER.EXT");
  testing::Harness run(root);
  ASSERT_EQ(run.Run("/p"), 0);
  EXPECT_FALSE(fs::exists(root + "/USER.EXT"));
  EXPECT_EQ(File("USER.EXB"), old_descriptions);
}

TEST_F(PurgeTest, AnOnLineNodeOrAMissingUserFileRefusesTheRun) {
  tree.active_nodes = {1};
  root = tree.Write();
  const auto before = testing::FolderBytes(root);
  const auto batch = testing::RunTevBinary(root, {"/p"});
  // A refusal because a node is on line ends with 0, unlike the failures further down, which end
  // with 1.
  EXPECT_EQ(batch.errorlevel, 0);
  // The configuration has the sound off: a blank stands for the bell.
  EXPECT_TRUE(batch.output.ends_with(" ACTIVE*.BBS Found!  Purge Later... \n")) << batch.output;
  EXPECT_EQ(testing::FolderBytes(root), before);

  Tev& tev = StartUpOnly();
  testing::Script(*h, {"Y"});
  // The script holds nothing after the Y, so the command is left waiting at its message box, and
  // the message can be read from the screen.
  EXPECT_TRUE(testing::RunUntilKeysRunOut([&] { PackUserFile(tev); }));
  EXPECT_EQ(Trim(h->Text(19, 4, 52)), "Active File Found!  Pack Later...");
  // The active file goes as well, or the program could refuse for the same reason as before and
  // never report the missing user file.
  fs::remove(root + "/ACTIVE01.BBS");
  fs::remove(root + "/USER.BBS");
  testing::Script(*h, {"Y"});
  EXPECT_TRUE(testing::RunUntilKeysRunOut([&] { PackUserFile(tev); }));
  EXPECT_EQ(Trim(h->Text(19, 4, 52)), "USER.BBS NOT Found!");
}

TEST_F(PurgeTest, CtrlPAsksPurgesDropsTheSortedOrderAndReportsInABox) {
  Tev& tev = StartUpOnly();
  tev.rec.PrimarySortKey = 2;
  ASSERT_EQ(SortUserFile(tev), SortOutcome::kSorted);
  // Starts on the last of six records, a number that no longer exists once three are left.
  tev.rec.CurrentRecord = 5;
  testing::Script(*h, {"N"});
  // Answering N brings the command back by itself, with nothing to redraw and no purged-users file
  // made.
  EXPECT_EQ(PackUserFile(tev), Redraw::kNothing);
  EXPECT_FALSE(fs::exists(root + "/USER.PRG"));

  const std::string old = File("USER.BBS");
  testing::Script(*h, {"Y"});
  EXPECT_TRUE(testing::RunUntilKeysRunOut([&] { PackUserFile(tev); }));
  EXPECT_EQ(Trim(h->Text(19, 4, 52)), "Finished packing!  Packed 3 user(s).");
  EXPECT_EQ(tev.rec.PrimarySortKey, 0);
  // The sorted order lists record numbers of the old file, so it has to be dropped together with
  // the sort key.
  EXPECT_TRUE(tev.rec.RecordOrder.empty());
  EXPECT_EQ(tev.rec.LastRecord, 2);
  // The current record is brought down from 5 to the new last one, 2, and the record in memory
  // must be the one now stored there.
  EXPECT_EQ(tev.rec.CurrentRecord, 2);
  EXPECT_EQ(tev.rec.record.userName().substr(0, 6), "Prince");
  EXPECT_EQ(File("USER.BAK"), old);
}

TEST_F(PurgeTest, AFailedWriteSaysWhyAndLeavesTheFilesAsTheyWere) {
  Tev& tev = StartUpOnly();
  const auto before = testing::FolderBytes(root);
  {
    // The three kept records need 3 * 480 = 1440 bytes, so the new user file cannot be finished
    // within 1000. The block ends the limit before the folder is read again.
    testing::FullDisk full(1000);
    testing::Script(*h, {"Y"});
    EXPECT_TRUE(testing::RunUntilKeysRunOut([&] { PackUserFile(tev); }));
  }
  EXPECT_EQ(Trim(h->Text(19, 4, 52)), "Cannot write USER.U$$: File too large");
  auto after = testing::FolderBytes(root);
  after.erase(root + "/PURGE.LOG");
  EXPECT_EQ(after, before);

  testing::BinaryResult r;
  {
    // The program is started inside the limit's scope, so the separate process meets the same
    // limit.
    testing::FullDisk full(1000);
    r = testing::RunTevBinary(root, {"/p"});
  }
  EXPECT_EQ(r.errorlevel, 1);
  EXPECT_NE(r.output.find(" Cannot write USER.U$$: File too large\n"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("error code = D071."), std::string::npos) << r.output;
  after = testing::FolderBytes(root);
  after.erase(root + "/PURGE.LOG");
  EXPECT_EQ(after, before);
}

// An empty user file could not be opened again to restore anyone.
TEST_F(PurgeTest, APurgeOfEveryUserIsRefused) {
  // This overwrites Prince's permanent state too; otherwise he would be kept and the user file
  // would not be empty.
  for (UserRecord& user : tree.users) user.setRecordState(kStateDeleted);
  root = tree.Write();
  const auto before = testing::FolderBytes(root);
  Tev& tev = StartUpOnly();
  testing::Script(*h, {"Y"});
  EXPECT_TRUE(testing::RunUntilKeysRunOut([&] { PackUserFile(tev); }));
  EXPECT_EQ(Trim(h->Text(19, 4, 52)), "Nothing purged: USER.BBS would be left empty");
  auto after = testing::FolderBytes(root);
  after.erase(root + "/PURGE.LOG");
  EXPECT_EQ(after, before);

  // The batch run can use the same tree because the refused pack before it left the user file
  // unchanged.
  const auto r = testing::RunTevBinary(root, {"/p"});
  EXPECT_EQ(r.errorlevel, 1);
  EXPECT_NE(r.output.find(" Nothing purged: USER.BBS would be left empty\n"), std::string::npos)
      << r.output;
  after = testing::FolderBytes(root);
  after.erase(root + "/PURGE.LOG");
  EXPECT_EQ(after, before);
}

// A purge that does not happen logs nobody as purged: its entry ends with a
// line that says why, and the run ends non-zero.
TEST_F(PurgeTest, AFailedPurgeLogsNobodyAsPurgedAndSaysWhy) {
  // One way for a purge to fail: spoil prepares the written tree, the limit caps the size of files
  // for the run, and why is the text expected both on the output and in the log.
  struct Case {
    const char* name;
    std::function<void()> spoil;
    std::optional<std::uint64_t> file_size_limit;
    std::string why;
  } cases[] = {
      // Ten purged users there already: the new user file fits under the
      // limit, the purged-users file cannot grow past it.
      {"no room for the purged users",
       [&] {
         std::vector<UserRecord> earlier;
         // Ten images take 4600 bytes and the limit is 4700. The new user file needs only 1440,
         // but three more images would bring the purged users to 5980.
         for (int n = 0; n < 10; ++n) earlier.push_back(testing::PurgedUser(n, kStride / 20));
         testing::WriteBytes(root + "/USER.PRG", testing::PurgedImages(earlier));
       },
       10 * kImage + 100, "Cannot write " + folder.Host("USER.PRG") + ": File too large"},
      {"every user would go",
       [&] {
         std::string users = File("USER.BBS");
         for (std::size_t at = 0; at < users.size(); at += kStride) users[at + kStateAt] = 1;
         testing::WriteBytes(root + "/USER.BBS", users);
       },
       std::nullopt, "Nothing purged: USER.BBS would be left empty"},
  };
  for (const Case& c : cases) {
    root.clear();
    fs::remove_all(folder.path());
    root = tree.Write();
    c.spoil();
    // Taken after the spoiling, so that only changes made by the run count.
    const auto before = testing::FolderBytes(root);
    const auto r = testing::RunTevBinary(root, {"/p"}, {},
                                         {testing::StandardOutput::kPipe, c.file_size_limit});
    EXPECT_EQ(r.errorlevel, 1) << c.name << ": " << r.output;
    EXPECT_NE(r.output.find(" " + c.why + "\n"), std::string::npos) << c.name << ": " << r.output;
    for (const Sample& user : kUsers) {
      // Report lines start with a blank and the user's name, so finding none of them shows that
      // nobody was announced before the failure.
      EXPECT_EQ(r.output.find(std::string(" ") + user.name + " "), std::string::npos)
          << c.name << ": nobody is reported as purged";
    }
    EXPECT_EQ(LogLines(), (Names{"", "+ TEV  Begin, purging user base.",
                                 "+ TEV  End, failed: " + c.why + ".", ""}))
        << c.name;
    auto after = testing::FolderBytes(root);
    after.erase(root + "/PURGE.LOG");
    EXPECT_EQ(after, before) << c.name;
  }
}

TEST_F(PurgeTest, ALogThatCannotBeWrittenEndsTheRunNamingIt) {
  Config config;
  // Starts from the fixture's configuration so that the purge rules stay, and only the log's path
  // changes.
  config.record = *tree.config;
  config.SetLogFileName("NOWHERE\\PURGE.LOG");
  tree.config = config.record;
  root = tree.Write();
  const auto before = testing::FolderBytes(root);
  const auto r = testing::RunTevBinary(root, {"/p"});
  EXPECT_EQ(r.errorlevel, 1) << "a purge that did not run is no success";
  EXPECT_TRUE(r.output.ends_with(
      "\n  Error with 'NOWHERE\\PURGE.LOG', valid path/name? (No such file or directory)\n"))
      << r.output;
  // No file is left out of this comparison: the purge must stop at the log, before it touches
  // anything else.
  EXPECT_EQ(testing::FolderBytes(root), before);
}

TEST_F(PurgeTest, APurgeSwitchWinsOverASortSwitch) {
  root = tree.Write();
  // The sort switch stands first on the command line, so the purge does not win merely by coming
  // first.
  const auto r = testing::RunTevBinary(root, {"/sL", "/p"});
  EXPECT_EQ(r.errorlevel, 0);
  EXPECT_NE(r.output.find(" Finished purging!  Purged 3 user(s)."), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Sorting"), std::string::npos) << r.output;
  EXPECT_EQ(NamesIn(File("USER.BBS"), kStride), (Names{"Ada Sysop", "Ann Evans", "Prince"}));
}

}  // namespace
}  // namespace tev
