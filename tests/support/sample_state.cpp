/*
 * Builds one fixed program state in memory and can lay the same state out on disk. FillSampleState
 * combines the tables, the user and the texts derived from that user's flags and keys; these
 * derived values are written by hand, so a change to the record's bits needs the matching change
 * in the texts. StartOnSampleState then reads the state back from tev.rec, so changes made between
 * the two calls reach the files. It writes the files first and starts the screen last.
 */
#include "support/sample_state.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "bbs_builder/bbs_tree.h"
#include "screen/main_loop.h"
#include "support/bytes.h"

namespace tev::testing {

namespace {

// Packs a date and a time into the two 16-bit DOS words, seconds in steps of two. 14 March 2025
// gives 45 << 9 | 3 << 5 | 14 = 0x5A6E, and 21:07:30 gives 21 << 11 | 7 << 5 | 15 = 0xA8EF. An odd
// second is rounded down, and years before 1980 do not fit.
DateStamp Stamp(int year, int month, int day, int hours, int minutes, int seconds) {
  return {static_cast<std::uint16_t>((year - 1980) << 9 | month << 5 | day),
          static_cast<std::uint16_t>(hours << 11 | minutes << 5 | seconds / 2)};
}

// Pads with blanks to the exact width, and cuts a longer text to it.
std::string Fit(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace

void FillSampleTables(BbsTables& tables) {
  struct Class {
    std::uint16_t level;
    char key;
    const char* name;
    std::int16_t old_level;
  } classes[] = {
      {0, 'T', "Transient", -2}, {10, 'D', "Demoted", 0}, {20, 'L', "Limited", 1},
      {30, 'N', "Normal", 2},    {40, 'W', "Worthy", 3},  {50, 'P', "Privil", 4},
      {60, 'F', "Favored", 5},   {70, 'E', "Extra", 6},   {80, 'C', "Clerk", 7},
      {90, 'A', "AsstSysop", 8}, {100, 'S', "Sysop", 10}, {65535, 'H', "Hidden", 11},
  };
  tables.AccessClasses.clear();
  for (const Class& c : classes) {
    // The cast wraps a negative old level: -2 becomes 65534. The longest name, AsstSysop, just
    // fills the nine characters.
    tables.AccessClasses.push_back({c.level, Fit(c.name, 9), static_cast<std::uint16_t>(c.key),
                                    static_cast<std::uint16_t>(c.old_level)});
  }
  tables.SysopLevel = 100;

  tables.LanguageNames = {"english ", "deutsch ", "francais", "", "", "", "", ""};
  tables.ProtocolNames[0] = "Hydra   ";
  tables.ProtocolNames[1] = "Kermit  ";
  tables.ExternalProtocolCount = 2;
  // The last archiver of the configuration file comes first.
  const char* archivers[] = {"ARJ     ", "LHARC   ", "LH113   ", "ZIP     ", "ARC     "};
  tables.ArchiverCount = 0;
  // The count goes up before it is used as the index, so the names fill entries 1 to 5 and entry 0
  // is left as it was.
  for (const char* name : archivers) tables.ArchiverNames[++tables.ArchiverCount] = name;

  tables.NewUserLevel = 20;
  tables.NewUserMsgArea = "1";
  tables.NewUserFileArea = "1";
  tables.SystemPath = "./";
}

UserRecord SampleUser() {
  UserRecord r;
  r.setUserName("Anna Lindqvist");
  r.setCity("Uppsala, Sweden");
  r.setAlias("Nightowl");
  r.setPhone("+46-18-555-0142");
  r.setLastReadIndex(7);
  r.setPassword("swordfish");
  r.setCallCount(1234);
  r.setHelpLevel(4);
  r.setVideoMode(1);
  r.setNulls(3);
  r.setFlags1(0x25);  // hot keys, full-screen reader, tabs
  r.setDobYear(1971);
  r.setFlags2(0x92);  // IBM characters, more prompt, clear screen
  r.setClassOldLevel(2);
  r.setDataPhone("+46-18-555-0199");
  r.setRecordLength20(23);
  r.setTimeToday(45);
  r.setRecordState(kStateNormal);
  r.setMsgsWritten(321);
  r.setMsgsRead(4567);
  r.setScreenWidth(80);
  r.setScreenLength(25);
  r.setMatrixCredit(1234);
  r.setMatrixDebit(250);
  r.setExpiryDemoteLevel(20);
  r.setExpiryDate(Stamp(2025, 12, 31, 0, 0, 0));
  r.setExpiryFlags(5);  // by date, then demote
  r.setSex(2);
  r.setLastCallStamp(Stamp(2025, 3, 14, 21, 7, 30));
  r.setKeys(0x80000513);  // keys 1, 2, 5, A, C and X
  r.setLanguage(0);
  r.setProtocol(250);
  r.setKbUploaded(2048);
  r.setKbDownloaded(15360);
  r.setKbDownloadedToday(512);
  r.setCallsToday(2);
  r.setCompressor(1);
  r.setDescriptionOffset(2);
  r.setFirstCallStamp(Stamp(1994, 9, 2, 18, 30, 0));
  r.setPasswordChangeStamp(Stamp(2024, 11, 5, 10, 0, 0));
  r.setFilesUploaded(17);
  r.setFilesDownloaded(250);
  r.setFilesDownloadedToday(3);
  r.setTimeCredit(30);
  r.setMsgArea("MUF");
  r.setFileArea("2");
  r.setDobDay(24);
  r.setDobMonth(6);
  r.setPointCredit(500);
  r.setPointDebit(120);
  r.setLastFileScanStamp(Stamp(2025, 3, 10, 20, 0, 0));
  r.setAccessLevel(30);
  return r;
}

void FillSampleState(Tev& tev, Scheme colour_scheme) {
  FillSampleTables(tev.bbs);
  tev.config.ColourScheme = colour_scheme;
  // The palette is computed from the scheme, so the two must be set together.
  tev.palette = ComputePalette(colour_scheme);

  RecordBuffer& rec = tev.rec;
  rec.record = SampleUser();
  rec.CurrentRecord = 4;
  rec.LastRecord = 11;
  // The texts a load makes of flags1 0x25, flags2 0x92 and the keys.
  rec.Flags1Text = "YNYNNYNN";
  // Both texts put the lowest bit first: 0x25 has bits 0, 2 and 5 set, and 0x92 has bits 1, 4 and
  // 7.
  rec.Flags2Text = "NYNNYNNY";
  const std::string clear(1, '\xF9');
  // Position n stands for bit n of the keys. 0x513 sets bits 0, 1, 4, 8 and 10, and the top digit
  // sets bit 31, so 20 clear marks fill positions 11 to 30 before the X.
  rec.KeysText = "12" + clear + clear + "5" + clear + clear + clear + "A" + clear + "C" +
                 std::string(20, '\xF9') + "X";
  rec.DescriptionLines = {Fit("Sysop of the Uppsala node since 1994.", 55),
                          Fit("Prefers Zmodem; asked for more time on weekends.", 55), Fit("", 55)};
  // The text as read from the description file: the lines are its 55-character slices.
  const std::string& second = rec.DescriptionLines[1];
  // The first line keeps its padding so that the second starts at offset 55; only the blanks after
  // the last word are dropped, and the blank third line adds nothing.
  rec.DescriptionText =
      rec.DescriptionLines[0] + second.substr(0, second.find_last_not_of(' ') + 1);
}

void StartOnSampleState(Tev& tev, const std::string& folder) {
  RecordBuffer& rec = tev.rec;
  builder::BbsTree tree;
  tree.root = folder;
  // LastRecord is an index, not a count, so the loop includes it: 11 makes twelve users.
  // CurrentRecord must lie in this range for the state's own record to be written.
  for (std::int32_t n = 0; n <= rec.LastRecord; ++n) {
    tree.users.push_back(n == rec.CurrentRecord ? rec.record : builder::SampleUser(n));
  }
  if (!rec.DescriptionText.empty()) tree.descriptions[rec.CurrentRecord] = rec.DescriptionText;
  if (rec.OnlineNode) tree.active_nodes = {*rec.OnlineNode};
  if (tree.Write().empty()) throw std::runtime_error("cannot write a BBS tree in " + folder);
  if (rec.OnlineNode) {
    // The node's last-user file holds its caller's record.
    char name[16];
    // The node number is two hexadecimal digits, so node 10 gives LASTUS0A.BBS; node 0 uses
    // LASTUSER.BBS instead.
    std::snprintf(name, sizeof name, "LASTUS%02X.BBS", *rec.OnlineNode & 0xFF);
    const auto image = rec.record.image();
    WriteBytes(folder + "/" + (*rec.OnlineNode == 0 ? "LASTUSER.BBS" : name),
               Bytes(image.begin(), image.end()));
  }
  if (rec.RestoreMode) {
    // Bare images back to back, as a purge writes them.
    Bytes purged;
    // Same users in the same order as the user file, so a record number means the same user in
    // both.
    for (const UserRecord& user : tree.users) {
      purged.insert(purged.end(), user.image().begin(), user.image().end());
    }
    WriteBytes(folder + "/USER.PRG", purged);
  }
  tev.paths.UserFileBase = "USER";
  tev.paths.UserFilePath = "USER.BBS";
  StartInteractive(tev);
}

}  // namespace tev::testing
