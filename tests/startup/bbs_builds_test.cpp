// The whole program on copies of the two trees the BBS itself wrote: unix/
// from its Linux build (468-byte records), packed/ in the 460-byte layout
// of its DOS build. users-*.txt lists every field of every user as the BBS's
// own struct reads it; the record screen shows the same values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "screen/flag_block.h"
#include "screen/value_places.h"
#include "startup/start_up.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/key_names.h"
#include "support/real_bbs.h"

namespace tev {
namespace {

using namespace testing::key_names;

// A renamed user whose new name holds a byte above 0x7F (0x90, an E with
// an acute accent); the BBS's index hash adds it sign-extended in the DOS
// build and as it is in the Linux build.
const std::string kNewName = "Mary Ann \x90vans";

// The parameter of the suite: what differs between the two trees. The stride is the distance from
// one record's start to the next in the user file, while the layout tells where each field lies
// within a record.
struct Build {
  const char* folder;
  const RecordLayout* layout;
  std::uint32_t stride;
  std::vector<std::string> archivers;  // numbers 1 onwards
  std::uint32_t new_name_hash;         // of kNewName, by the BBS's rule for the build
};

// GoogleTest finds this by argument lookup and prints the folder name for the parameter in its
// messages, instead of a dump of the struct's bytes.
void PrintTo(const Build& build, std::ostream* out) {
  *out << build.folder;
}

// One user of users-*.txt: its "name=value" pairs (texts in brackets, the
// brackets dropped) and its stamps as "YYYY-MM-DD hh:mm:ss".
struct ListedUser {
  std::map<std::string, std::string> values, stamps;
  // A name missing from the listing throws from at(), so a misspelt key ends the test instead of
  // comparing with an empty text.
  std::string operator[](const std::string& name) const { return values.at(name); }
};

// Reads the listing line by line: a "record " line starts a new user and the lines after it fill
// that user. A file that can't be opened gives an empty list, which the caller's check for four
// users catches.
std::vector<ListedUser> ListedUsers(const std::string& build) {
  std::ifstream in(testing::kRealBbsWritten / ("users-" + build + ".txt"));
  // A value is either a bracketed text, which may hold blanks, or a run of non-blanks. So
  // name=[Mary Ann Evans] is taken whole, while priv=20 ends at the next blank.
  const std::regex pair(R"((\w+)=(\[[^\]]*\]|\S+))");
  const std::regex stamp(R"(^\s+(\w+)\s+date=\w+ time=\w+ \((\S+ \S+)\))");
  std::vector<ListedUser> users;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (line.starts_with("record ")) {
      users.emplace_back();
    } else if (users.empty()) {
      // Whatever stands before the first "record " line belongs to no user, and users.back() needs
      // a user to exist.
      continue;
    } else if (std::regex_search(line, m, stamp)) {
      // Stamp lines are tried before plain pairs because they hold date= and time= too, and would
      // otherwise be filed under those names in values. The readable date in the parentheses is
      // what is kept.
      users.back().stamps[m[1]] = m[2];
    } else {
      for (std::sregex_iterator it(line.begin(), line.end(), pair), end; it != end; ++it) {
        std::string value = (*it)[2];
        if (value.starts_with('[')) value = value.substr(1, value.size() - 2);
        users.back().values[(*it)[1]] = value;
      }
    }
  }
  return users;
}

std::string Padded(std::string text, std::size_t width) {
  // resize cuts as well as fills, so the result is exactly width characters even for a longer
  // text.
  text.resize(width, ' ');
  return text;
}

std::string RightAligned(const std::string& text, std::size_t width) {
  // The text must not be longer than the width: the subtraction is unsigned and would wrap to a
  // huge count.
  return std::string(width - text.size(), ' ') + text;
}

// "YYYY-MM-DD" as the record screen shows a date (DD/MM/YY); day 0 is no date.
std::string ShownDate(const std::string& ymd) {
  // Positions are fixed: 8 is the day, 5 the month, 2 the last two digits of the year.
  // "2026-12-21" becomes "21/12/26". The trailing blank of "Unknown " makes it eight cells, like a
  // date.
  if (ymd.substr(8, 2) == "00") return "Unknown ";
  return ymd.substr(8, 2) + "/" + ymd.substr(5, 2) + "/" + ymd.substr(2, 2);
}

// Bit 0 is key 1, bit 7 key 8, bit 8 key A and bit 31 key X. 0x80000181 therefore shows 1, 8, A
// and X in their own places and the 0xF9 character in the other 28.
std::string ShownKeys(std::uint32_t keys) {
  const std::string names = "12345678ABCDEFGHIJKLMNOPQRSTUVWX";
  std::string shown;
  for (std::size_t bit = 0; bit < names.size(); ++bit) {
    shown += (keys >> bit & 1) != 0 ? names[bit] : '\xF9';
  }
  return shown;
}

// The classes of the trees' access file that the users hold.
const std::map<std::string, std::string> kClassNames = {
    {"20", "Limited"}, {"30", "Normal"}, {"40", "Worthy"}, {"100", "Sysop"}};

// Runs each test once per build on its own copy of that build's tree. Run plays keys through the
// whole program and leaves the harness in h, so the screen can be read with Shown and the files
// with FileOf afterwards.
class BbsBuildTest : public ::testing::TestWithParam<Build> {
 protected:
  // Record n of a user file's bytes, read through the build's layout.
  static UserRecord RecordAt(const std::string& file, std::size_t n) {
    // The file must hold record n whole. The start is found by the stride, but the view covers the
    // record size of the layout.
    const Build& build = GetParam();
    const auto* at = reinterpret_cast<const std::uint8_t*>(file.data()) + n * build.stride;
    return UserRecord(RecordView(*build.layout, {at, build.layout->recordSize}));
  }

  std::string FileOf(const std::string& name) const { return testing::FileBytes(folder / name); }

  BbsBuildTest() { testing::CopyRealFiles(testing::kRealBbsWritten / GetParam().folder, folder); }

  // The program on the tree, with the keys pressed and typed.
  testing::Harness& Run(const std::vector<std::string>& keys) {
    // Replaces the harness of an earlier Run: the program starts anew on the files as they stand
    // now, and what the old screen showed is gone.
    h = std::make_unique<testing::Harness>(folder.Host(), Environment());
    for (const std::string& key : keys) {
      // Key names and typed text share one list. An extended key is a NUL followed by its scan
      // code, two bytes in all; anything else is typed as text.
      if (key.size() == 2 && key[0] == '\0') {
        h->keys.Press(key);
      } else {
        h->keys.Type(key);
      }
    }
    EXPECT_EQ(h->Run(), testing::kScriptFinished) << h->output.str();
    return *h;
  }

  static std::map<std::string, std::string> Environment() { return {{"MAXIMUS", "etc/max.prm"}}; }

  // The value's cells; a NUL byte is drawn as a blank.
  std::string Shown(RecordValue value, int width) const {
    const ValuePlace& place = PlaceOf(value);
    std::string text = h->Text(place.row, place.column, width);
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
  }

  // Declared before the harness, so it is destroyed after it and the files outlive the program
  // that uses them.
  testing::ScratchFolder folder;
  std::unique_ptr<testing::Harness> h;
};

TEST_P(BbsBuildTest, OpensInTheLayoutOfItsBuild) {
  // Only start-up is run, without a key, so these are the values the program takes from the tree
  // itself. h stays empty here.
  testing::Harness harness(folder.Host(), Environment());
  StartUp(harness.tev, {});
  EXPECT_EQ(harness.tev.rec.Layout, GetParam().layout);
  EXPECT_EQ(harness.tev.rec.Stride, GetParam().stride);
  // LastRecord counts from 0: four users give 3.
  EXPECT_EQ(harness.tev.rec.LastRecord, 3);
  EXPECT_EQ(harness.tev.paths.UserFilePath, "./etc/user.bbs");
  const BbsTables& bbs = harness.tev.bbs;
  EXPECT_EQ(std::vector<std::string>(bbs.ArchiverNames.begin() + 1,
                                     bbs.ArchiverNames.begin() + 1 + bbs.ArchiverCount),
            GetParam().archivers);
}

TEST_P(BbsBuildTest, EveryUserShowsTheValuesTheBbsStored) {
  const std::vector<ListedUser> users = ListedUsers(GetParam().folder);
  ASSERT_EQ(users.size(), 4u);
  for (std::size_t n = 0; n < users.size(); ++n) {
    const ListedUser& user = users[n];
    SCOPED_TRACE(user["name"]);
    // A fresh start shows record 0, so n presses of Down bring up user n; the first user needs
    // none.
    Run(std::vector<std::string>(n, kDown));
    using V = RecordValue;
    EXPECT_EQ(Shown(V::kUserName, 36), Padded(user["name"], 36));
    EXPECT_EQ(Shown(V::kCity, 36), Padded(user["city"], 36));
    EXPECT_EQ(Shown(V::kAlias, 21), Padded(user["alias"], 21));
    EXPECT_EQ(Shown(V::kPhone, 15), Padded(user["phone"], 15));
    EXPECT_EQ(Shown(V::kDataPhone, 19), Padded(user["dataphone"], 19));
    EXPECT_EQ(Shown(V::kPassword, 16), std::string(16, '*')) << "stored encrypted";
    EXPECT_EQ(Shown(V::kStateMark, 9), user["delflag"] == "1" ? "  DELETED" : std::string(9, ' '));
    EXPECT_EQ(Shown(V::kNulls, 1), user["nulls"]);
    EXPECT_EQ(Shown(V::kAccess, 9), Padded(kClassNames.at(user["priv"]), 9));
    EXPECT_EQ(Shown(V::kLanguage, 7), "english");
    // A single "?" can't equal six cells, so a listed help level other than 6 fails here. The
    // listing is expected to hold 6 for each user.
    EXPECT_EQ(Shown(V::kHelpLevel, 6), user["help"] == "6" ? "Novice" : "?");
    EXPECT_EQ(Shown(V::kVideoMode, 4), user["video"] == "1" ? "ANSI" : "TTY ");
    EXPECT_EQ(Shown(V::kArchiver, 4), "None");
    EXPECT_EQ(Shown(V::kProtocol, 4), "None") << "def_proto -1";
    EXPECT_EQ(Shown(V::kSex, 7), user["sex"] == "2" ? "Female " : "Unknown");
    const std::string dob = user["dob"];
    EXPECT_EQ(Shown(V::kBirthDate, 8), dob == "0-0-0" ? "Unknown " : ShownDate(dob));
    EXPECT_EQ(Shown(V::kKeys, 32),
              ShownKeys(static_cast<std::uint32_t>(std::stoul(user["xkeys"], nullptr, 16))));
    // The 27 cells are 8 for the date, 12 for " > Demote > " and 7 for the class name. Among the
    // classes only "Limited" has seven letters, so the comparison holds for a demotion to that
    // class.
    if (user["xp_flag"] == "0x05") {
      EXPECT_EQ(Shown(V::kExpiry, 27), ShownDate(user.stamps.at("xp_date")) + " > Demote > " +
                                           kClassNames.at(user["xp_priv"]));
    } else {
      EXPECT_EQ(Shown(V::kExpiry, 5), "None ");
    }

    const std::string first_call = user.stamps.at("date_1stcall");
    const std::string last_call = user.stamps.at("ludate");
    EXPECT_EQ(Shown(V::kFirstCallDate, 8), ShownDate(first_call));
    // Without a first-call date the time is eight blanks; otherwise it is what follows the date
    // and one blank, from position 11 on.
    EXPECT_EQ(Shown(V::kFirstCallTime, 8),
              ShownDate(first_call) == "Unknown " ? std::string(8, ' ') : first_call.substr(11));
    EXPECT_EQ(Shown(V::kLastCallDate, 8), ShownDate(last_call));
    EXPECT_EQ(Shown(V::kLastCallTime, 8), last_call.substr(11));
    EXPECT_EQ(Shown(V::kPasswordChange, 8), ShownDate(user.stamps.at("date_pwd_chg")));
    EXPECT_EQ(Shown(V::kLastFileScan, 8), ShownDate(user.stamps.at("date_newfile")));

    char credit[16];
    // The listing holds the credit in hundredths: 250 is shown as "  2.50".
    std::snprintf(credit, sizeof credit, "%6.2f", std::stoi(user["credit"]) / 100.0);
    EXPECT_EQ(Shown(V::kMatrixCredit, 6), credit);
    EXPECT_EQ(Shown(V::kCallCount, 5), RightAligned(user["times"], 5));
    EXPECT_EQ(Shown(V::kCallsToday, 5), RightAligned(user["call"], 5));
    EXPECT_EQ(Shown(V::kTimeToday, 5), RightAligned(user["time"], 5));
    EXPECT_EQ(Shown(V::kMsgsRead, 8), RightAligned(user["msgs_read"], 8));
    EXPECT_EQ(Shown(V::kMsgsWritten, 8), RightAligned(user["msgs_posted"], 8));
    EXPECT_EQ(Shown(V::kScreenWidth, 8), RightAligned(user["width"], 8));
    EXPECT_EQ(Shown(V::kScreenLength, 8), RightAligned(user["len"], 8));
    EXPECT_EQ(Shown(V::kMsgArea, 1), user["msg"]);
    EXPECT_EQ(Shown(V::kFileArea, 1), user["files"]);

    // Element 0 is the first flags byte and element 1 the second; the comparison with kFlags2
    // below yields 0 or 1 and serves as the index.
    const unsigned flags[] = {static_cast<unsigned>(std::stoul(user["bits"], nullptr, 16)),
                              static_cast<unsigned>(std::stoul(user["bits2"], nullptr, 16))};
    for (int block = 0; block < 2; ++block) {
      for (int row = 0; row < kFlagRows; ++row) {
        const FlagCell& cell = kFlagCells[block][row];
        // An inverted cell shows the opposite of its bit: a set bit reads N and a clear one Y. For
        // other cells a set bit reads Y.
        const bool set = (flags[cell.text == FlagText::kFlags2] >> cell.bit & 1) != 0;
        EXPECT_EQ(h->Text(kFlagFirstRow + row, kFlagValueColumn[block], 1),
                  set != cell.inverted ? "Y" : "N")
            << cell.label;
      }
    }
  }
}

// An edit of user 1 (Mary Ann Evans), written back by the Down that leaves
// her record, changes the bytes of its fields and no other byte of any file.
TEST_P(BbsBuildTest, AnEditChangesExactlyTheBytesOfItsFields) {
  using F = UserField;
  // The keys are those pressed while user 1 is shown. The fields are the only ones whose bytes may
  // differ afterwards, and check tests the new values.
  const struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::vector<UserField> fields;
    std::function<void(const UserRecord&)> check;
    bool renames = false;  // the name index entry changes too
  } cases[] = {
      {"nulls",
       {"n", ExtendedKey(scan::kCtrlEnd), "42\r"},
       {F::nulls},
       [](const UserRecord& r) { EXPECT_EQ(r.nulls(), 42); }},
      {"access",
       {"aW"},
       {F::accessLevel, F::classOldLevel},
       [](const UserRecord& r) {
         EXPECT_EQ(r.accessLevel(), 40);
         // The class change has to carry both numbers: the level itself, 40, and the old-style
         // level of the same class, 3. That is why two fields are listed.
         EXPECT_EQ(r.classOldLevel(), 3);
       }},
      {"a key",
       {ExtendedKey(48)},
       {F::keys},
       [](const UserRecord& r) { EXPECT_EQ(r.keys(), 0x80000181u | 1u << 9) << "key B set"; }},
      {"delete",
       {"d"},
       {F::recordState},
       [](const UserRecord& r) { EXPECT_EQ(r.recordState(), kStateDeleted); }},
      {"rename",
       {"e\r", ExtendedKey(scan::kCtrlEnd), kNewName + "\r\x1B"},
       {F::userName},
       [](const UserRecord& r) {
         // The NUL is compared too, so the stored name must end right after its last letter.
         EXPECT_EQ(r.userName().substr(0, kNewName.size() + 1), kNewName + '\0');
       },
       true},
      {"a password reset",
       {"w", "SeCrEt\r"},
       {F::password, F::passwordChangeStamp},
       [](const UserRecord& r) {
         // printf %s secret | md5sum
         EXPECT_EQ(r.password(),
                   "\x5e\xbe\x22\x94\xec\xd0\xe0\xf0\x8e\xab\x76\x90\xd2\xa6\xee\x69");
         EXPECT_EQ(r.flags1() & 0x40, 0x40) << "still encrypted";
         // The stamp is in the DOS packed form. The date is (2026 - 1980) << 9 | 12 << 5 | 21 =
         // 0x5D95, and the time 10 << 11 | 30 << 5 = 0x53C0.
         EXPECT_EQ(r.passwordChangeStamp(), (DateStamp{0x5D95, 0x53C0})) << "21/12/26 10:30:00";
       }},
  };
  const Build& build = GetParam();
  const std::string user_file = folder.Host("etc/user.bbs");
  const std::map<std::string, std::string> tree = testing::FolderBytes(folder.path());
  const std::string before = tree.at(user_file);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the files back to their first state, so that each case is compared with the same tree
    // and not with the edits of the case before.
    for (const auto& [path, bytes] : tree) testing::WriteBytes(path, bytes);
    // The first Down goes from user 0 to user 1; the one added after the case's keys leaves the
    // record and so writes it.
    std::vector<std::string> keys = {kDown};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    keys.push_back(kDown);
    Run(keys);

    std::map<std::string, std::string> after = testing::FolderBytes(folder.path());
    const std::string written = after.at(user_file);
    // The loops below use one index for both texts, so a change of size has to end the test here.
    ASSERT_EQ(written.size(), before.size());
    // One mark per byte of the file. Record 1 begins one stride in, so a field's bytes are at
    // stride + offset; everything else, including the other three records, stays unmarked.
    std::vector<bool> may_change(before.size(), false);
    for (UserField field : c.fields) {
      const FieldPlace& place = (*build.layout)[field];
      for (std::size_t i = 0; i < place.width; ++i)
        may_change[build.stride + place.offset + i] = true;
    }
    bool changed = false;
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (written[i] == before[i]) continue;
      changed = true;
      EXPECT_TRUE(may_change[i]) << "byte " << i - build.stride << " of record 1";
    }
    // Without this, an edit that wrote nothing would pass the loop above.
    EXPECT_TRUE(changed);
    c.check(RecordAt(written, 1));
    std::map<std::string, std::string> others = tree;
    if (c.renames) {
      // Entry 1 of the index: the hash of the new name, then the alias's.
      std::string& index = others.at(folder.Host("etc/user.idx"));
      // An index entry is two four-byte hashes, so entry 1 starts at byte 8. Only the name's hash
      // is replaced; the alias's, at byte 12, must stay as it was.
      testing::PutLong(index, 8, build.new_name_hash);
    }
    // The user file has been compared byte by byte above. What remains must match in names as well
    // as contents, so an extra file left behind by the program fails too.
    after.erase(user_file);
    others.erase(user_file);
    EXPECT_EQ(after, others);
  }
}

TEST_P(BbsBuildTest, AppendAddsOneRecordOfTheFilesOwnSize) {
  const Build& build = GetParam();
  const std::string before = FileOf("etc/user.bbs");
  Run({ExtendedKey(scan::kIns), "y"});
  const std::string after = FileOf("etc/user.bbs");
  ASSERT_EQ(after.size(), before.size() + build.layout->recordSize);
  EXPECT_EQ(after.substr(0, before.size()), before);
  const std::string added = after.substr(before.size());
  // The length byte, the width and the length at the places of the layout.
  const std::size_t length20 = build.layout == &kLinuxLayout ? 163 : 161;
  const std::size_t width = build.layout == &kLinuxLayout ? 176 : 174;
  EXPECT_EQ(added[length20], 23);
  EXPECT_EQ(added[width], 80);
  EXPECT_EQ(added[width + 1], 25);
  // The name has 25 characters; the 26th byte compared is the NUL that ends it.
  EXPECT_EQ(added.substr(0, 26), std::string("New Record Created by TEV") + '\0');
  const UserRecord r = RecordAt(after, 4);
  // The new record is the fifth, number 4 counted from 0, and its last-read index is the same
  // number.
  EXPECT_EQ(r.lastReadIndex(), 4);
  EXPECT_EQ(r.helpLevel(), 6);
  EXPECT_EQ(r.flags1(), 0x02);
  EXPECT_EQ(r.flags2(), 0x80);
  // 255 is -1 held in one unsigned byte, the protocol value that the screen shows as "None".
  EXPECT_EQ(r.protocol(), 255);
  EXPECT_EQ(r.accessLevel(), 20) << "the parameter file's new-user level";
  EXPECT_EQ(r.classOldLevel(), 1) << "Limited's old level";
  // The explicit length 2 keeps the NUL in the expected text; built from the literal alone it
  // would stop after the "1".
  EXPECT_EQ(r.msgArea().substr(0, 2), std::string("1\0", 2));
  EXPECT_EQ(r.fileArea().substr(0, 2), std::string("1\0", 2));
  EXPECT_EQ(r.firstCallStamp().Day(), h->tev.console.clock().Now().day);
  EXPECT_EQ(Shown(RecordValue::kUserName, 25), "New Record Created by TEV");
  EXPECT_EQ(Shown(RecordValue::kRecordNumber, 5), "    5");
}

// The BBS stored Prince's password "purple1" as its digest.
TEST_P(BbsBuildTest, ThePasswordSearchFindsAnEncryptedPassword) {
  // The keys open the search, choose the password field, clear the old text and type the new one.
  // The capital P shows that the text is lower-cased before its digest is taken.
  Run({"sw", ExtendedKey(scan::kCtrlEnd), "Purple1\r"});
  EXPECT_EQ(h->tev.rec.CurrentRecord, 3);
  EXPECT_EQ(Shown(RecordValue::kUserName, 6), "Prince");
}

// The byte 0x90 of the new name counts as 144 in the Linux build and as -112 in the DOS build,
// which leaves the two hashes 0x01000000 apart. The DOS list has ZOO and PAK in addition, so the
// same archiver number can mean another name.
const Build kBuilds[] = {
    {"unix",
     &kLinuxLayout,
     468,
     {"ARJ     ", "LHARC   ", "LH113   ", "ZIP     ", "ARC     "},
     0x089ff0d3},
    {"packed",
     &kDosLayout,
     460,
     {"ARJ     ", "ZOO     ", "LHARC   ", "LH113   ", "ZIP     ", "PAK     ", "ARC     "},
     0x079ff0d3},
};

// The folder becomes the last part of each test's name, so a filter can pick one build. GoogleTest
// needs such names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothBuilds, BbsBuildTest, ::testing::ValuesIn(kBuilds),
                         [](const auto& test) { return std::string(test.param.folder); });

}  // namespace
}  // namespace tev
