/*
 * Assembles the demo board: paths, areas, a configuration record and 300 users. The sysop is
 * record 0; the others start as SampleUser results and are then varied with one generator seeded
 * by a constant. Its draws are consumed in a fixed sequence, so adding, removing or reordering a
 * draw changes the users after it. The generator's raw output is reduced with %, which gives the
 * same numbers with every standard library, unlike the library's distributions.
 */
#include <algorithm>
#include <random>

#include "bbs_builder/bbs_tree.h"
#include "state/config.h"

namespace tev::builder {
namespace {

constexpr int kDemoUsers = 300;
constexpr std::uint32_t kDemoSeed = 1994;

const std::vector<std::string> kDescriptionLines{
    "Runs a FidoNet point at home; polls twice a night.",
    "Co-sysop of a games board across town.",
    "Asked for upload credit after sending the new nodelist.",
    "Writes the weekly ham radio bulletin in area 2.",
    "Verified by voice call.",
    "Prefers ZedZap; calls late at night from work.",
    "Lost his password twice; reset by the sysop.",
    "Donated a 14.4k modem to the board.",
    "Reads everything offline with a QWK reader.",
    "Keeps the door game high scores honest.",
    "Student at the university, account paid by the club.",
    "Warned once for posting ads in the public area.",
};

// One to three description lines as the program itself stores them: each
// line but the last padded to its 55 characters.
std::string DemoDescription(std::mt19937& random) {
  const std::size_t lines = 1 + random() % 3;
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) {
    // Pads to the start of the next line: 55 for the second, 110 for the third. The resize would
    // cut a longer line, so no entry of kDescriptionLines may exceed 55 characters.
    if (i > 0) text.resize(55 * i, ' ');
    text += kDescriptionLines[random() % kDescriptionLines.size()];
  }
  return text;
}

UserRecord DemoSysop() {
  // Fields not set below, such as the phone number and the password, keep their generated values.
  UserRecord sysop = SampleUser(0);
  sysop.setUserName("Alan Whitfield");
  sysop.setAlias("Sysop");
  sysop.setCity("Kingston, ON");
  sysop.setAccessLevel(100);
  // The same pair as the Sysop row of StandardClasses: level 100, old level 10.
  sysop.setClassOldLevel(10);
  sysop.setKeys(0xFFFFFFFFu);
  sysop.setRecordState(kStatePermanent);
  // SampleUser may have given this user an expiry rule, so it is cleared here.
  sysop.setExpiryFlags(0);
  sysop.setHelpLevel(2);
  sysop.setFirstCallStamp(MakeStamp(1992, 1, 1, 0, 5, 0));
  sysop.setLastCallStamp(MakeStamp(1996, 11, 30, 23, 41, 12));
  return sysop;
}

void PutLabel(std::array<std::uint8_t, config_offset::kSize>& record, int key,
              const std::string& label) {
  // Keys count from 1 and each label has 20 bytes, so key 16 starts 300 bytes into the table.
  // Longer labels are cut, and shorter ones leave the rest of their field as it was.
  const std::size_t at = config_offset::kKeyLabels + 20 * static_cast<std::size_t>(key - 1);
  for (std::size_t i = 0; i < label.size() && i < 20; ++i) {
    record[at + i] = static_cast<std::uint8_t>(label[i]);
  }
}

void PutSigned(std::array<std::uint8_t, config_offset::kSize>& record, std::size_t at,
               std::int32_t value, int width) {
  for (int i = 0; i < width; ++i) {
    // Stores the low byte first. Going through an unsigned type makes the bytes of a negative
    // value its two's complement: -2 in two bytes is FE FF.
    record[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
  }
}

std::array<std::uint8_t, config_offset::kSize> DemoConfig(
    const std::vector<ClassDefinition>& classes) {
  // The braces zero the record, so fields not set below, such as the labels of keys 12 to 15, stay
  // zero.
  std::array<std::uint8_t, config_offset::kSize> record{};
  record[config_offset::kColourScheme] = 2;
  record[config_offset::kDateFormat] = 0;
  record[config_offset::kAlert] = 7;
  const std::vector<std::pair<int, std::string>> labels{
      {1, "Net mail access"},    {2, "File uploads"},   {3, "Chat with sysop"},
      {4, "Door games"},         {5, "Offline reader"}, {6, "Echo mail areas"},
      {7, "Adult file areas"},   {8, "Beta testers"},   {9, "Co-sysop tools"},
      {10, "Callback verified"}, {11, "Paid member"},   {16, "Club board"},
  };
  for (const auto& [key, label] : labels) PutLabel(record, key, label);
  // Transient to Limited users may be purged after some time without a call;
  // one-time callers of those classes go too.
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const std::uint16_t level = classes[i].level;
    // Level 65535 becomes -1 here and is stored as FF FF, the same bit pattern.
    PutSigned(record, config_offset::kClassLevels + 2 * i, static_cast<std::int16_t>(level), 2);
    const bool purged = level <= 20;
    record[config_offset::kPurgeSwitch + i] = purged ? 1 : 0;
    // Levels 0, 10 and 20 get 90, 180 and 270 days. Higher levels get 365, with their purge switch
    // off.
    PutSigned(record, config_offset::kPurgeDays + 4 * i, purged ? 90 + 90 * level / 10 : 365, 4);
    PutSigned(record, config_offset::kPurgeCalls + 4 * i, purged ? 1 : 0, 4);
  }
  // The last index, not the count: 11 for twelve classes.
  PutSigned(record, config_offset::kLastClassIndex, static_cast<std::int32_t>(classes.size()) - 1,
            2);
  const std::string log = "TEV.LOG";
  std::copy(log.begin(), log.end(), record.begin() + config_offset::kLogFileName);
  return record;
}

std::vector<MessageArea> DemoAreas() {
  // Squish entries give a base name, while the *.MSG entry ends in a separator because its files
  // lie inside that folder. Attributes are sums of bits: 0x0012 is public echomail, 0x0009 private
  // netmail.
  return {
      {"1", "MSG\\SQ\\AREA1", true, "Comments to the SysOp", "Transient", 0x0001},
      {"2", "MSG\\SQ\\AREA2", true, "Public Messages", "Demoted", 0x0003},
      {"3", "MSG\\GENERAL\\", false, "General Chat", "Demoted", 0x0002},
      {"MUF", "MSG\\SQ\\MUFFIN", true, "FidoNet Echo: BBS Tips and Tricks", "Sysop", 0x0012},
      {"NET", "MSG\\SQ\\NETMAIL", true, "NetMail", "Sysop", 0x0009},
  };
}

}  // namespace

BbsTree DemoTree(const std::string& folder) {
  BbsTree tree;
  tree.root = folder;
  // Selects the public releases' layout in ParameterFileImage, including its version byte.
  tree.head_size = 826;
  tree.system_path = ".\\";
  tree.user_file = ".\\USER";
  tree.access_file = ".\\ACCESS";
  tree.compression_config = ".\\COMPRESS.CFG";
  tree.tag_directory = "OLR\\";
  tree.area_data = ".\\MAREA";
  tree.protocols = {"Hydra", "ZedZap", "Kermit"};
  tree.languages = {"English", "Deutsch", "Francais"};
  tree.message_areas = DemoAreas();
  // Built from the tree's own classes, so that the positions in the configuration match the
  // records of the access file.
  tree.config = DemoConfig(tree.classes);

  std::mt19937 random(kDemoSeed);
  tree.users.push_back(DemoSysop());
  // n is also the physical record number, since the sysop was pushed first and each pass pushes
  // one user. The descriptions are keyed by it.
  for (int n = 1; n < kDemoUsers; ++n) {
    UserRecord user = SampleUser(n);
    // Slot 120 was freed by an earlier purge.
    user.setLastReadIndex(static_cast<std::uint16_t>(n < 120 ? n : n + 1));
    // The second draw happens only when the first is 8 or 9, so the number of draws varies from
    // user to user.
    user.setLanguage(static_cast<std::uint8_t>(random() % 10 < 8 ? 0 : random() % 3));
    if (random() % 8 == 0) user.setProtocol(static_cast<std::uint8_t>(random() % 3));
    // Of 100 values, 0 to 7 mark the record deleted and 8 to 12 permanent; the remaining 87 leave
    // the state alone.
    const auto state = random() % 100;
    if (state < 8) {
      user.setRecordState(kStateDeleted);
    } else if (state < 13) {
      user.setRecordState(kStatePermanent);
    }
    if (random() % 4 == 0) tree.descriptions[n] = DemoDescription(random);
    tree.users.push_back(user);
  }
  // Record 0 is outside the loop, so its description is fixed and uses no draw.
  tree.descriptions[0] = "The sysop. Reachable by voice on the number above.";
  return tree;
}

}  // namespace tev::builder
