/*
 * Checks the files that BbsTree::Write leaves on disk by reading them back as raw bytes at fixed
 * offsets. The tests fill in a BbsTree whose root is a scratch folder, call Write, and then follow
 * the words of the written file to its strings and records. Write returns an empty string on
 * failure, so its result is asserted before a file is opened. Three tests also read a file from
 * kRealBbs and need that folder to be present. Where a file has a heap, its words are offsets from
 * the heap's start, and offset 0 is the empty string.
 */
#include "bbs_builder/bbs_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "support/bytes.h"
#include "support/real_bbs.h"
#include "support/scratch_folder.h"
#include "userfile/user_index.h"

namespace tev::builder {
namespace {

using tev::testing::Bytes;
using tev::testing::CString;
using tev::testing::kRealBbs;
using tev::testing::LongAt;
using tev::testing::ReadBytes;
using tev::testing::ScratchFolder;
using tev::testing::WordAt;
using tev::testing::WriteBytes;

// ---- Parameter file ----------------------------------------------------

struct PrmLayout {
  // Also the offset at which the string heap begins, since the heap follows the head directly.
  int head_size;
  std::uint8_t version;
  // Offsets within the head of the 16-bit words that point into the heap. For protocols and
  // languages this is the first word of an array, with the next entry 2 bytes on.
  std::size_t system_path, user_file, access_file, protocols, languages, msg_area, file_area,
      compression, tag_directory, area_data;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter,
// which would otherwise appear as a dump of raw bytes.
void PrintTo(const PrmLayout& layout, std::ostream* out) {
  *out << layout.head_size << "-byte head";
}

class ParameterFileLayout : public ::testing::TestWithParam<PrmLayout> {};

// Gives each heap field its own text, so that a word written at the wrong offset leads to a
// different string and fails.
TEST_P(ParameterFileLayout, FieldsNameTheirHeapStrings) {
  const PrmLayout& layout = GetParam();
  ScratchFolder folder;
  BbsTree tree;
  tree.root = folder.Host();
  tree.head_size = layout.head_size;
  tree.user_file = "Users\\Main";
  tree.access_file = "Access";
  tree.compression_config = "Compress.Cfg";
  tree.tag_directory = "Olr\\";
  tree.area_data = "MArea";
  tree.new_user_msg_area = "General";
  tree.new_user_file_area = "Uploads";
  tree.new_user_level = 30;
  tree.protocols = {"Hydra", "ZedZap"};
  tree.languages = {"English", "Deutsch"};
  ASSERT_EQ(tree.Write(), folder.Host());

  const Bytes prm = ReadBytes(folder / "MAX.PRM");
  // The heap's start comes from the expected layout, not from the file, so a wrong head size in
  // the file can't hide itself; the word at 2 is checked against it below.
  const std::size_t heap = static_cast<std::size_t>(layout.head_size);
  ASSERT_GT(prm.size(), heap);
  EXPECT_EQ(prm[0], 'M');
  EXPECT_EQ(prm[1], layout.version);
  EXPECT_EQ(WordAt(prm, 2), heap);
  EXPECT_EQ(WordAt(prm, 26), 30u);
  EXPECT_EQ(prm[heap], 0) << "heap string 0 is the empty string";
  EXPECT_EQ(prm.back(), 0) << "the heap ends with a terminated string";

  // Follows one head word to its string: with the 829-byte head, the user file's word is at 563
  // and its text at 829 plus that word's value.
  auto text = [&](std::size_t word) { return CString(prm, heap + WordAt(prm, word)); };
  EXPECT_EQ(text(layout.system_path), ".\\");
  EXPECT_EQ(text(layout.user_file), "Users\\Main");
  EXPECT_EQ(text(layout.access_file), "Access");
  EXPECT_EQ(text(layout.protocols), "Hydra");
  EXPECT_EQ(text(layout.protocols + 2), "ZedZap");
  // Two protocols fill the words at +0 and +2, and the zero word at +4 shows that no third one
  // follows.
  EXPECT_EQ(WordAt(prm, layout.protocols + 4), 0u);
  EXPECT_EQ(text(layout.languages), "English");
  EXPECT_EQ(text(layout.languages + 2), "Deutsch");
  // The language array has eight slots. Two are given, so slots 2 to 7 must be zero; with the
  // 829-byte head these are the words at 751 to 761.
  for (std::size_t slot = 2; slot < 8; ++slot) {
    EXPECT_EQ(WordAt(prm, layout.languages + 2 * slot), 0u) << "language " << slot;
  }
  EXPECT_EQ(text(layout.msg_area), "General");
  EXPECT_EQ(text(layout.file_area), "Uploads");
  EXPECT_EQ(text(layout.compression), "Compress.Cfg");
  EXPECT_EQ(text(layout.tag_directory), "Olr\\");
  EXPECT_EQ(text(layout.area_data), "MArea");
}

// In the 826-byte head each listed field lies 3 bytes lower than in the 829-byte one, for example
// 553 becomes 550. A new layout needs its own version byte and offsets here, and its head size
// must be unique because it names the test.
INSTANTIATE_TEST_SUITE_P(
    Heads, ParameterFileLayout,
    ::testing::Values(PrmLayout{829, 0, 553, 563, 615, 695, 747, 773, 777, 783, 787, 823},
                      PrmLayout{826, 9, 550, 560, 612, 692, 744, 770, 774, 780, 784, 820}),
    [](const auto& layout) { return "Head" + std::to_string(layout.param.head_size); });

// Compares only what doesn't depend on a BBS's own settings: the first two bytes, the head size
// and the empty string that opens the heap.
TEST(ParameterFile, PublicHeadMatchesTheRealFile) {
  ScratchFolder folder;
  BbsTree tree;
  tree.root = folder.Host();
  tree.head_size = 826;
  ASSERT_FALSE(tree.Write().empty());
  const Bytes ours = ReadBytes(folder / "MAX.PRM");
  const Bytes real = ReadBytes(kRealBbs / "max.prm");
  ASSERT_GT(real.size(), 826u) << "the real BBS files in " << kRealBbs;
  EXPECT_EQ(ours[0], real[0]);
  EXPECT_EQ(ours[1], real[1]);
  EXPECT_EQ(WordAt(ours, 2), WordAt(real, 2));
  // Each file's heap is found through its own size word.
  EXPECT_EQ(ours[WordAt(ours, 2)], real[WordAt(real, 2)]);
}

// Leaves head_size unset, so this also pins the default head of 829 bytes. The backslash in
// prm_name must become a folder below the root.
TEST(ParameterFile, InvalidSignatureAndOwnName) {
  ScratchFolder folder;
  BbsTree tree;
  tree.root = folder.Host();
  tree.valid_signature = false;
  tree.prm_name = "Bbs\\Other.Prm";
  ASSERT_FALSE(tree.Write().empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "MAX.PRM"));
  const Bytes prm = ReadBytes(folder / "Bbs/Other.Prm");
  ASSERT_GT(prm.size(), 829u);
  EXPECT_NE(prm[0], 'M');
  EXPECT_EQ(WordAt(prm, 2), 829u);
}

// ---- Access classes ------------------------------------------------------

TEST(AccessFile, StandardClassesMatchTheRealFile) {
  // access_file is given without an extension, and Write adds ".DAT".
  ScratchFolder folder;
  BbsTree tree;
  tree.root = folder.Host();
  tree.access_file = "Access";
  ASSERT_FALSE(tree.Write().empty());
  const Bytes ours = ReadBytes(folder / "Access.DAT");
  const Bytes real = ReadBytes(kRealBbs / "access.dat");
  ASSERT_GE(real.size(), 12u + 12u * 48u) << "the real BBS files in " << kRealBbs;

  // The same checks run on both files, so a wrong idea of the format fails on the real one too.
  // The header takes 12 bytes and the twelve class records 48 bytes each.
  for (const Bytes* file : {&ours, &real}) {
    ASSERT_GE(file->size(), 12u);
    EXPECT_EQ(LongAt(*file, 0), 0x8f7c9321u);
    EXPECT_EQ(WordAt(*file, 4), 12u);
    EXPECT_EQ(WordAt(*file, 6), 12u);
    EXPECT_EQ(WordAt(*file, 8), 48u);
    // The word at 10 is the heap's length, so header, records and heap must account for the whole
    // file with nothing left over.
    EXPECT_EQ(file->size(), 12u + 12u * 48u + WordAt(*file, 10));
  }
  const std::size_t heap = 12 + 12 * 48;
  for (std::size_t i = 0; i < 12; ++i) {
    // Record 0 starts at 12, record 1 at 60, and record 11 at 540, ending at 588 where the heap
    // begins.
    const std::size_t at = 12 + i * 48;
    SCOPED_TRACE(i);
    EXPECT_EQ(WordAt(ours, at + 0), WordAt(real, at + 0)) << "level";
    EXPECT_EQ(WordAt(ours, at + 2), WordAt(real, at + 2)) << "key";
    EXPECT_EQ(WordAt(ours, at + 44), WordAt(real, at + 44)) << "old level";
    // Names are compared as text because the two heaps may hold their strings at different
    // offsets.
    EXPECT_EQ(CString(ours, heap + WordAt(ours, at + 4)),
              CString(real, heap + WordAt(real, at + 4)));
    // Both words hold the same offset: the name is stored once and shared.
    EXPECT_EQ(WordAt(ours, at + 6), WordAt(ours, at + 4)) << "description is the name";
  }
}

TEST(AccessFile, GivenClassesInOrder) {
  ScratchFolder folder;
  BbsTree tree;
  tree.root = folder.Host();
  // The values differ in every field, and the classes must come out in the order given. The -1
  // tests an old level that is negative.
  tree.classes = {{5, 'x', "Guest", -1}, {200, 'B', "BossLevel", 12}};
  ASSERT_FALSE(tree.Write().empty());
  const Bytes file = ReadBytes(folder / "ACCESS.DAT");
  ASSERT_EQ(WordAt(file, 6), 2u);
  // With two classes the heap starts at 12 + 96 = 108.
  const std::size_t heap = 12 + 2 * 48;
  EXPECT_EQ(file[heap], 0);
  EXPECT_EQ(WordAt(file, 12), 5u);
  EXPECT_EQ(WordAt(file, 14), static_cast<unsigned>('x'));
  EXPECT_EQ(CString(file, heap + WordAt(file, 16)), "Guest");
  // An old level of -1 is stored as the 16-bit pattern 0xFFFF.
  EXPECT_EQ(WordAt(file, 12 + 44), 0xFFFFu);
  // The second record starts at 12 + 48 = 60.
  EXPECT_EQ(WordAt(file, 60), 200u);
  EXPECT_EQ(CString(file, heap + WordAt(file, 60 + 4)), "BossLevel");
  EXPECT_EQ(WordAt(file, 60 + 8), 0u) << "no alias";
  EXPECT_EQ(WordAt(file, 60 + 44), 12u);
}

// ---- User file, descriptions and index ---------------------------------

class UserFiles : public ::testing::Test {
 protected:
  // Records 0, 1 and 2 hold sample users 0, 10 and 3, whose last-read slots are those same
  // numbers. Code that mixes up record number and slot therefore fails on records 1 and 2.
  UserFiles() {
    tree.root = folder.Host();
    tree.user_file = "Data\\Users";
    for (int n : {0, 10, 3}) tree.users.push_back(SampleUser(n));
  }
  ScratchFolder folder;
  BbsTree tree;
};

// record_length20 counts in units of 20 bytes, so 23, 24 and 30 give strides of 460, 480 and 600
// bytes.
TEST_F(UserFiles, RecordsLieOnTheStrideWithTheirTailsMarked) {
  for (std::uint8_t length20 : {std::uint8_t{23}, std::uint8_t{24}, std::uint8_t{30}}) {
    // The cast makes the trace show a number, since a std::uint8_t would be streamed as a
    // character.
    SCOPED_TRACE(static_cast<int>(length20));
    tree.record_length20 = length20;
    ASSERT_FALSE(tree.Write().empty());
    const Bytes file = ReadBytes(folder / "Data/Users.BBS");
    const std::size_t stride = length20 * 20u;
    ASSERT_EQ(file.size(), 3 * stride);
    EXPECT_EQ(file[161], length20);
    for (std::size_t n = 0; n < 3; ++n) {
      UserRecord expected = tree.users[n];
      // The samples carry length 23, while Write puts the tree's length into each record, so the
      // expected image needs the same change before comparing.
      expected.setRecordLength20(length20);
      EXPECT_TRUE(std::equal(expected.image().begin(), expected.image().end(),
                             file.begin() + static_cast<std::ptrdiff_t>(n * stride)))
          << "record " << n;
      // The bytes between the end of the record proper and the stride must hold TrailingByte's
      // pattern, with i counted from the start of the record. The assertion stops at the first
      // wrong byte instead of reporting each one.
      for (std::size_t i = kDosLayout.recordSize; i < stride; ++i) {
        ASSERT_EQ(file[n * stride + i], TrailingByte(static_cast<int>(n), i)) << n << "/" << i;
      }
    }
  }
}

// Two records with 20 offsets each must give 40 different values; otherwise a tail that was
// shifted or taken from its neighbour could pass the stride test.
TEST_F(UserFiles, TrailingPatternTellsRecordsAndOffsetsApart) {
  std::set<std::uint8_t> seen;
  for (int n = 0; n < 2; ++n) {
    for (std::size_t i = 460; i < 480; ++i) seen.insert(TrailingByte(n, i));
  }
  EXPECT_EQ(seen.size(), 40u);
}

// An entry is a word with the user's last-read index, a word with the text length including its
// NUL, and then the text. The two-byte mark at the start keeps offset 0 free to mean that a record
// has no description.
TEST_F(UserFiles, DescriptionsAreEntriesThatTheRecordsPointAt) {
  const std::string first = "Runs a point system.";
  const std::string third(165, 'x');
  tree.descriptions = {{0, first}, {2, third}};
  ASSERT_FALSE(tree.Write().empty());
  const Bytes ext = ReadBytes(folder / "Data/Users.EXT");
  const Bytes users = ReadBytes(folder / "Data/Users.BBS");
  ASSERT_GE(ext.size(), 2u);
  EXPECT_EQ(ext[0], 'M');
  EXPECT_EQ(ext[1], '!');

  EXPECT_EQ(LongAt(users, 460 + kDosLayout[UserField::descriptionOffset].offset), 0u)
      << "record 1 has none";
  // Tracks where the next entry must start. The first text has 20 characters, so its entry runs
  // from 2 to 2 + 4 + 20 + 1 = 27; the second has 165 and ends at 197, which must be the file's
  // size.
  std::size_t end = 2;
  for (auto [record, text] : {std::pair<int, std::string>{0, first}, {2, third}}) {
    SCOPED_TRACE(record);
    const std::size_t base = static_cast<std::size_t>(record) * 460;
    const std::size_t at = LongAt(users, base + kDosLayout[UserField::descriptionOffset].offset);
    EXPECT_EQ(at, end) << "entries follow each other in record order";
    EXPECT_EQ(WordAt(ext, at), WordAt(users, base + kDosLayout[UserField::lastReadIndex].offset));
    EXPECT_EQ(WordAt(ext, at + 2), text.size() + 1);
    EXPECT_EQ(CString(ext, at + 4), text);
    end = at + 4 + text.size() + 1;
  }
  EXPECT_EQ(ext.size(), end);
}

TEST_F(UserFiles, NoDescriptionsNoFile) {
  ASSERT_FALSE(tree.Write().empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "Data/Users.EXT"));
}

// An index entry is 8 bytes: the hash of the name, then the hash of the alias, in record order.
TEST_F(UserFiles, IndexHoldsTheNameHashesOfEveryRecord) {
  tree.users[1].setAlias("Nighthawk");
  tree.users[2].setAlias("");
  ASSERT_FALSE(tree.Write().empty());
  const Bytes index = ReadBytes(folder / "Data/Users.IDX");
  ASSERT_EQ(index.size(), 3u * 8u);
  for (std::size_t n = 0; n < 3; ++n) {
    EXPECT_EQ(LongAt(index, 8 * n),
              NameHash(tree.users[n].userName(), IndexHashBytes::kSignExtended))
        << n;
    EXPECT_EQ(LongAt(index, 8 * n + 4),
              NameHash(tree.users[n].alias(), IndexHashBytes::kSignExtended))
        << n;
  }
  // Offset 20 is the alias half of record 2, from 8 * 2 + 4.
  EXPECT_EQ(LongAt(index, 20), 0u) << "an empty alias hashes to 0";

  tree.write_index = false;
  // The first Write left an index behind, so it has to go before the second one can show that none
  // is created.
  std::filesystem::remove(folder / "Data/Users.IDX");
  ASSERT_FALSE(tree.Write().empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "Data/Users.IDX"));
}

// ---- Message areas --------------------------------------------------------

TEST(MessageAreas, DataFileInTheRealFormat) {
  ScratchFolder folder;
  BbsTree tree;
  tree.root = folder.Host();
  tree.area_data = "Msg\\MArea";
  tree.message_areas = {
      {"Gen", "Msg\\General\\", false, "General Chat", "Demoted", 0x0002},
      {"1", "Msg\\Sq\\Area1", true, "Comments", "Transient", 0x0001},
      {"NET", "Msg\\Sq\\NetMail", true, "NetMail", "Sysop", 0x0009},
  };
  ASSERT_FALSE(tree.Write().empty());
  const Bytes file = ReadBytes(folder / "Msg/MArea.DAT");
  const Bytes real = ReadBytes(kRealBbs / "marea.dat");
  ASSERT_GE(real.size(), 6u) << "the real BBS files in " << kRealBbs;
  ASSERT_GE(file.size(), 4u);
  // Only the leading four bytes are compared with the real file, because its areas are different
  // ones.
  EXPECT_TRUE(std::equal(file.begin(), file.begin() + 4, real.begin()));
  EXPECT_EQ(LongAt(file, 0), 0x1a49023fu);

  // Collects each area's offset on the way through the file; the links checked at the end are
  // distances between these.
  std::vector<std::size_t> starts;
  std::size_t at = 4;
  for (const MessageArea& area : tree.message_areas) {
    SCOPED_TRACE(area.name);
    ASSERT_LT(at, file.size());
    starts.push_back(at);
    const std::size_t fixed = WordAt(file, at), overrides = WordAt(file, at + 2);
    EXPECT_EQ(fixed, WordAt(real, 4));
    EXPECT_EQ(overrides, 0u);
    // With no overrides the heap directly follows the fixed part.
    const std::size_t heap = at + fixed;
    EXPECT_EQ(file[heap], 0);
    EXPECT_EQ(CString(file, heap + WordAt(file, at + 8)), area.name);
    EXPECT_EQ(CString(file, heap + WordAt(file, at + 10)), area.access);
    EXPECT_EQ(CString(file, heap + WordAt(file, at + 12)), area.path);
    EXPECT_EQ(WordAt(file, at + 14), 0u) << "no echo tag";
    EXPECT_EQ(CString(file, heap + WordAt(file, at + 16)), area.description);
    EXPECT_EQ(WordAt(file, at + 24), area.attributes);
    EXPECT_EQ(file[at + 44], area.squish ? 2 : 1);
    // The word at +4 is the length of this area's heap, and the next area begins right after it.
    // The records vary in length, so they can only be found by walking from one to the next.
    at = heap + WordAt(file, at + 4);
  }
  EXPECT_EQ(at, file.size());
  // The long at +56 is the distance back to the previous area, and the areas form a ring: the
  // first one links to the last. Its distance is 4 - starts[2], a negative number, which is why
  // the value is read as signed.
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const auto back = static_cast<std::int32_t>(LongAt(file, starts[i] + 56));
    // Adding the size before taking 1 away keeps the unsigned index from wrapping at i = 0, where
    // (0 + 3 - 1) % 3 gives 2.
    const std::size_t previous = starts[(i + starts.size() - 1) % starts.size()];
    EXPECT_EQ(static_cast<std::int64_t>(starts[i]) - back, static_cast<std::int64_t>(previous))
        << i;
  }
}

// A Squish area's path is a base name that gets ".SQL", with 4 bytes per slot. For the other kind
// it is a folder holding LASTREAD.BBS, with 2 bytes per slot.
TEST(MessageAreas, LastReadFilesHoldASlotPerUser) {
  ScratchFolder folder;
  BbsTree tree;
  tree.root = folder.Host();
  tree.message_areas = {{"Gen", "Msg\\General", false}, {"1", "Msg\\Sq\\Area1", true}};
  // The highest slot sets the file's length: slot 4 means five entries, so 10 and 20 bytes, even
  // though there are only three users.
  for (int slot : {0, 1, 4}) {
    tree.users.push_back(SampleUser(slot));
  }
  ASSERT_FALSE(tree.Write().empty());

  struct Case {
    std::string file;
    int area;
    std::size_t size;
  };
  for (const Case& c : {Case{"Msg/General/LASTREAD.BBS", 0, 2}, Case{"Msg/Sq/Area1.SQL", 1, 4}}) {
    SCOPED_TRACE(c.file);
    const Bytes file = ReadBytes(folder / c.file);
    ASSERT_EQ(file.size(), 5 * c.size);
    for (std::size_t slot = 0; slot < 5; ++slot) {
      const std::uint32_t value = c.size == 2 ? WordAt(file, slot * 2) : LongAt(file, slot * 4);
      const bool owned = slot == 0 || slot == 1 || slot == 4;
      EXPECT_EQ(value, owned ? LastReadValue(c.area, static_cast<int>(slot)) : 0u) << slot;
      if (owned) {
        // Keeps LastReadValue from returning 0 for these slots, which would make an owned slot
        // look like the unowned 2 and 3.
        EXPECT_NE(value, 0u) << slot;
      }
    }
  }
}

// ---- System folder files -----------------------------------------------

struct SystemCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
  std::string name;
  std::string system_path;
  std::string folder;  // relative to the root
};

// The quotes keep the empty path visible in the output.
void PrintTo(const SystemCase& c, std::ostream* out) {
  *out << '"' << c.system_path << '"';
}

class SystemFolder : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SystemFolder, ActiveFilesConfigAndHelpGoToTheSystemFolder) {
  ScratchFolder folder;
  BbsTree tree;
  tree.root = folder.Host();
  tree.system_path = GetParam().system_path;
  // 0x1F tells hexadecimal file names from decimal ones, which would give 31 instead of 1F.
  tree.active_nodes = {1, 0x1F};
  // Marks the first and last byte, so a shifted or shortened copy is noticed.
  std::array<std::uint8_t, 2050> config{};
  config[0] = 1;
  config[2049] = 0xEE;
  tree.config = config;
  tree.help_lines = {"Keys", "", "M\x81ller"};
  ASSERT_FALSE(tree.Write().empty());

  const std::filesystem::path system = folder / GetParam().folder;
  EXPECT_TRUE(std::filesystem::exists(system / "ACTIVE01.BBS"));
  EXPECT_TRUE(std::filesystem::exists(system / "ACTIVE1F.BBS"));
  const Bytes cfg = ReadBytes(system / "TEV.CFG");
  // The form with four iterators also compares the lengths.
  EXPECT_TRUE(std::equal(cfg.begin(), cfg.end(), config.begin(), config.end()));
  const Bytes help = ReadBytes(system / "TEV.HLP");
  // The empty line keeps its own line end, the last line has one too, and byte 0x81 passes through
  // unconverted.
  EXPECT_EQ(std::string(help.begin(), help.end()), "Keys\r\n\r\nM\x81ller\r\n");
}

// An empty path means the root itself. For a path with a drive, the drive is dropped and the rest
// lies below the root.
INSTANTIATE_TEST_SUITE_P(Paths, SystemFolder,
                         ::testing::Values(SystemCase{"Default", "", "."},
                                           SystemCase{"Relative", "Sys\\", "Sys"},
                                           SystemCase{"Drive", "C:\\Bbs\\", "Bbs"}),
                         [](const auto& system) { return system.param.name; });

TEST(SystemFiles, NothingOptionalUnlessGiven) {
  ScratchFolder folder;
  BbsTree tree;
  tree.root = folder.Host();
  ASSERT_FALSE(tree.Write().empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "TEV.CFG"));
  EXPECT_FALSE(std::filesystem::exists(folder / "TEV.HLP"));
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    // rfind with position 0 matches only at the start of the name, so this rejects names that
    // begin with ACTIVE.
    EXPECT_NE(entry.path().filename().string().rfind("ACTIVE", 0), 0u) << entry.path();
  }
}

// ---- Compression configuration -------------------------------------------

std::vector<std::string> Lines(const Bytes& file) {
  std::vector<std::string> lines;
  std::string text(file.begin(), file.end());
  // Only text closed by CR LF counts as a line. A remainder after the last one is dropped, so
  // callers that care about the final line end check it themselves.
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

TEST(CompressionConfig, DefaultHasArchiverBlocksInTheBbsStyle) {
  ScratchFolder folder;
  BbsTree tree;
  tree.root = folder.Host();
  tree.compression_config = "Etc\\Compress.Cfg";
  ASSERT_FALSE(tree.Write().empty());
  const Bytes file = ReadBytes(folder / "Etc/Compress.Cfg");
  const std::vector<std::string> lines = Lines(file);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(std::string(file.end() - 2, file.end()), "\r\n");
  std::vector<std::string> names;
  int ends = 0;
  for (const std::string& line : lines) {
    // The prefix is 9 characters long, and what follows is the archiver's name. "End Archiver"
    // doesn't start with it and is counted separately.
    if (line.rfind("Archiver ", 0) == 0) names.push_back(line.substr(9));
    if (line == "End Archiver") ++ends;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ZIP", "ARJ", "LHA"}));
  EXPECT_EQ(ends, 3);
}

TEST(CompressionConfig, GivenLinesAreWrittenAsTheyStand) {
  ScratchFolder folder;
  BbsTree tree;
  tree.root = folder.Host();
  // The indent, the lower case and the prefix would be lost if Write parsed or tidied the lines.
  tree.compression_lines = {"OS2 Archiver RAR", "  archiver zoo", "End Archiver"};
  ASSERT_FALSE(tree.Write().empty());
  EXPECT_EQ(Lines(ReadBytes(folder / "COMPRESS.CFG")), tree.compression_lines);
}

// ---- Whole tree --------------------------------------------------------

TEST(BbsTree, ReportsAFolderThatCannotBeWritten) {
  ScratchFolder folder;
  // A plain file stands where a parent folder is needed, so the tree's root can't be created.
  WriteBytes(folder / "plain", "x");
  BbsTree tree;
  tree.root = (folder / "plain/tree").string();
  EXPECT_EQ(tree.Write(), "");
}

}  // namespace
}  // namespace tev::builder
