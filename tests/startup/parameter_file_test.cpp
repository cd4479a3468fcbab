/*
 * Builds small parameter files in memory, loads them through ParameterFile from a scratch folder,
 * and checks the fields, the heap strings and the protocol and language tables read from them.
 * PrmWriter lays out a head and a heap, SampleBbs fills it for one Layout, and LoadBytes writes
 * the bytes out and loads them again. The tests parameterised by Layout run the same checks
 * against heads of different sizes, while the others use cut, unterminated or misdirected files.
 * Loading and reading are separate steps: a file can load and count as valid, and a later
 * HeapString call on it still ends in a FailureExit, which FailureOf turns into a value to
 * compare.
 */
#include "startup/parameter_file.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "platform/failure.h"
#include "support/bytes.h"
#include "support/real_bbs.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

// Where a head of the given size holds each field.
struct Layout {
  // The size is written into the file's head and is also where the heap starts.
  std::uint16_t head;
  std::size_t system, user, access, protocol, language, msg_area, file_area, compression, tag, area;
};
// In each layout the language table starts 52 bytes after the protocol table, for example 747 -
// 695, which gives the 26 words of kProtocolSlots.
constexpr Layout kFullHead{829, 553, 563, 615, 695, 747, 773, 777, 783, 787, 823};
// Each field from the system path on lies 3 bytes lower than in the 829-byte head, so reading this
// file with the other offsets would give wrong words.
constexpr Layout kReleaseHead{826, 550, 560, 612, 692, 744, 770, 774, 780, 784, 820};
// A head longer than 829 bytes keeps the offsets of the 829-byte one; only the start of the heap
// moves.
constexpr Layout kLongerHead{900, 553, 563, 615, 695, 747, 773, 777, 783, 787, 823};
// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in its
// output, so it has to stay in the namespace of Layout.
void PrintTo(const Layout& layout, std::ostream* out) {
  *out << "head " << layout.head;
}

constexpr std::size_t kNewUserLevelOffset = 26;
constexpr int kProtocolSlots = 26;  // the words between the protocol and language tables

// Builds a parameter file byte by byte: the head, then a heap that starts
// with the empty string, so that a word of 0 names "".
class PrmWriter {
 public:
  explicit PrmWriter(std::uint16_t head) : head_(head), bytes_(head, 0) {
    bytes_[0] = 'M';
    bytes_[1] = 9;
    Word(2, head);
    bytes_.push_back(0);
  }

  void Word(std::size_t offset, std::uint16_t value) { testing::PutWord(bytes_, offset, value); }
  // Appends the bytes to the heap; their heap offset.
  std::uint16_t Heap(const std::string& raw) {
    // Offsets count from the end of the head, not from the start of the file. The constructor has
    // already put one NUL there, so the first string added gets offset 1. The cast would wrap for
    // a heap past 65535 bytes.
    auto offset = static_cast<std::uint16_t>(bytes_.size() - head_);
    bytes_.insert(bytes_.end(), raw.begin(), raw.end());
    return offset;
  }
  // Calling this again for the same word appends a new string and points the word at it; the old
  // text stays in the heap with nothing naming it.
  void String(std::size_t word_offset, const std::string& text) {
    Word(word_offset, Heap(text + '\0'));
  }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::size_t head_;
  std::vector<std::uint8_t> bytes_;
};

// The last name is longer than the eight characters a table entry keeps, so it shows the cut as
// well as the padding.
const std::vector<std::string> kProtocols = {"Hydra", "ZedZap", "Kermit-LongName"};
const std::vector<std::string> kLanguages = {"English",    "Deutsch",  "Francais", "Espanol",
                                             "Nederlands", "Italiano", "Svenska",  "Dansk"};

PrmWriter SampleBbs(const Layout& at) {
  PrmWriter w(at.head);
  w.Word(kNewUserLevelOffset, 20);
  w.String(at.system, "C:\\MAX\\");
  w.String(at.user, "C:\\MAX\\USER");
  w.String(at.access, "C:\\MAX\\ACCESS");
  for (std::size_t p = 0; p < kProtocols.size(); ++p) w.String(at.protocol + 2 * p, kProtocols[p]);
  for (std::size_t p = 0; p < kLanguages.size(); ++p) w.String(at.language + 2 * p, kLanguages[p]);
  w.String(at.msg_area, "GENERAL");
  w.String(at.file_area, "UPLOADS");
  w.String(at.compression, "C:\\MAX\\COMPRESS.CFG");
  w.String(at.tag, "C:\\MAX\\OLR\\");
  w.String(at.area, "C:\\MAX\\MAREA");
  return w;
}

ParameterFile LoadBytes(testing::ScratchFolder& folder, const std::vector<std::uint8_t>& bytes) {
  folder.Write("MAX.PRM", bytes);
  auto prm = ParameterFile::Load(folder.files, "MAX.PRM");
  // GoogleTest's ASSERT macros need a function returning void, so a failed load is recorded here
  // and an empty ParameterFile lets the caller carry on.
  EXPECT_TRUE(prm.has_value());
  return prm ? *prm : ParameterFile();
}

// The action is expected to throw. If it returns normally, the test is marked as failed and
// kTerminal only serves as a value to return.
Failure FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FailureExit& exit) {
    return exit.failure;
  }
  ADD_FAILURE() << "no failure exit";
  return Failure::kTerminal;
}

class EveryHead : public ::testing::TestWithParam<Layout> {};

TEST_P(EveryHead, GivesTheSameFieldsAndTables) {
  testing::ScratchFolder folder;
  ParameterFile prm = LoadBytes(folder, SampleBbs(GetParam()).bytes());
  EXPECT_TRUE(prm.Valid());
  EXPECT_EQ(prm.HeapOffset(), GetParam().head);
  EXPECT_EQ(prm.Word(PrmField::kNewUserLevel), 20);
  EXPECT_EQ(prm.HeapString(PrmField::kSystemPath), "C:\\MAX\\");
  EXPECT_EQ(prm.HeapString(PrmField::kUserFile), "C:\\MAX\\USER");
  EXPECT_EQ(prm.HeapString(PrmField::kAccessFile), "C:\\MAX\\ACCESS");
  EXPECT_EQ(prm.HeapString(PrmField::kNewUserMsgArea), "GENERAL");
  EXPECT_EQ(prm.HeapString(PrmField::kNewUserFileArea), "UPLOADS");
  EXPECT_EQ(prm.HeapString(PrmField::kCompressionConfig), "C:\\MAX\\COMPRESS.CFG");
  EXPECT_EQ(prm.HeapString(PrmField::kTagDataDirectory), "C:\\MAX\\OLR\\");
  EXPECT_EQ(prm.HeapString(PrmField::kAreaDataFile), "C:\\MAX\\MAREA");

  BbsTables tables;
  LoadProtocolAndLanguageNames(prm, tables);
  // Three names were written; the fourth word is still 0 and names the empty string, which ends
  // the count. Names are padded or cut to eight characters, so "Kermit-LongName" becomes
  // "Kermit-L".
  EXPECT_EQ(tables.ExternalProtocolCount, 3);
  EXPECT_EQ(tables.ProtocolNames[0], "Hydra   ");
  EXPECT_EQ(tables.ProtocolNames[1], "ZedZap  ");
  EXPECT_EQ(tables.ProtocolNames[2], "Kermit-L");
  EXPECT_EQ(tables.ProtocolNames[3], "        ");
  EXPECT_EQ(tables.ProtocolNames[250], "Zmodem  ");
  const std::array<std::string, 8> languages = {"English ", "Deutsch ", "Francais", "Espanol ",
                                                "Nederlan", "Italiano", "Svenska ", "Dansk   "};
  EXPECT_EQ(tables.LanguageNames, languages);
}

// GoogleTest needs a distinct name for each instance, and the head sizes 829, 826 and 900 provide
// it.
INSTANTIATE_TEST_SUITE_P(ParameterFile, EveryHead,
                         ::testing::Values(kFullHead, kReleaseHead, kLongerHead),
                         [](const auto& test) { return "Head" + std::to_string(test.param.head); });

TEST(ParameterFile, ReadsTheRealBbsFile) {
  testing::ScratchFolder folder;
  testing::CopyRealFiles(testing::kRealBbs, folder);
  const Files& files = folder.files;
  auto prm = ParameterFile::Load(files, "max.prm");
  ASSERT_TRUE(prm.has_value());
  EXPECT_TRUE(prm->Valid());
  EXPECT_EQ(prm->HeapOffset(), 826);
  EXPECT_EQ(prm->Word(PrmField::kNewUserLevel), 20);
  EXPECT_EQ(prm->HeapString(PrmField::kSystemPath), "./");
  EXPECT_EQ(prm->HeapString(PrmField::kUserFile), "./user");
  EXPECT_EQ(prm->HeapString(PrmField::kAccessFile), "./access");
  EXPECT_EQ(prm->HeapString(PrmField::kNewUserMsgArea), "1");
  EXPECT_EQ(prm->HeapString(PrmField::kNewUserFileArea), "1");
  EXPECT_EQ(prm->HeapString(PrmField::kCompressionConfig), "./compress.cfg");
  EXPECT_EQ(prm->HeapString(PrmField::kTagDataDirectory), "olr/");
  EXPECT_EQ(prm->HeapString(PrmField::kAreaDataFile), "./marea");

  BbsTables tables;
  LoadProtocolAndLanguageNames(*prm, tables);
  EXPECT_EQ(tables.ExternalProtocolCount, 0);
  EXPECT_EQ(tables.LanguageNames[0], "english ");
  for (int p = 1; p < 8; ++p) EXPECT_EQ(tables.LanguageNames[p], "        ") << p;
}

TEST(ParameterFile, MissingFileLoadsNothingAndOtherFilesAreNotValid) {
  testing::ScratchFolder folder;
  EXPECT_FALSE(ParameterFile::Load(folder.files, "MAX.PRM").has_value());
  // An empty file does load, unlike a missing one, but is not valid. In the next case the
  // lower-case letter alone spoils an otherwise plausible start, whose size bytes 0x3D 0x03 give
  // 829.
  EXPECT_FALSE(LoadBytes(folder, {}).Valid());
  EXPECT_FALSE(LoadBytes(folder, {'m', 9, 0x3D, 0x03}).Valid());
}

// The limit of 2000 bytes includes the NUL: 1999 characters and their NUL just fit, while with
// 2000 characters the NUL is byte 2001 and the read fails.
TEST(ParameterFile, HeapStringEndsWithin2000Bytes) {
  testing::ScratchFolder folder;
  PrmWriter w(829);
  w.String(kFullHead.system, std::string(1999, 'x'));
  ParameterFile prm = LoadBytes(folder, w.bytes());
  EXPECT_EQ(prm.HeapString(PrmField::kSystemPath), std::string(1999, 'x'));

  w.String(kFullHead.system, std::string(2000, 'x'));
  prm = LoadBytes(folder, w.bytes());
  EXPECT_EQ(FailureOf([&] { prm.HeapString(PrmField::kSystemPath); }),
            Failure::kHeapStringUnterminated);
}

struct Malformed {
  const char* name;
  std::function<std::vector<std::uint8_t>()> bytes;
  Failure failure;
};

TEST(ParameterFile, MalformedFilesEndThroughTheFailureExit) {
  const Malformed cases[] = {
      {"heap offset beyond the file",
       [] {
         PrmWriter w(826);
         // The file is 827 bytes long, the head and one NUL, so heap offset 5000 points to byte
         // 5826, far past its end.
         w.Word(kReleaseHead.system, 5000);
         return w.bytes();
       },
       Failure::kHeapOffsetBeyondFile},
      {"heap string without NUL at the end of the file",
       [] {
         PrmWriter w(829);
         // Heap is called directly because String would add the NUL that this case must lack.
         w.Word(kFullHead.system, w.Heap("C:\\MAX"));
         return w.bytes();
       },
       Failure::kHeapStringUnterminated},
      {"head cut short, heap missing",
       [] {
         auto bytes = SampleBbs(kReleaseHead).bytes();
         // The word for the system path at byte 550 survives the cut, but the heap it points into
         // would start at byte 826.
         bytes.resize(600);
         return bytes;
       },
       Failure::kHeapOffsetBeyondFile},
      {"nothing but the letter", [] { return std::vector<std::uint8_t>{'M'}; },
       Failure::kHeapStringUnterminated},
  };
  for (const Malformed& c : cases) {
    testing::ScratchFolder folder;
    ParameterFile prm = LoadBytes(folder, c.bytes());
    // Valid() accepts all of these files, even the one of a single byte, so the failure has to
    // come from HeapString and not from the check before it.
    EXPECT_TRUE(prm.Valid()) << c.name;
    EXPECT_EQ(FailureOf([&] { prm.HeapString(PrmField::kSystemPath); }), c.failure) << c.name;
  }
}

TEST(ParameterFile, HeadCutShortReadsZerosWhereItEnds) {
  testing::ScratchFolder folder;
  auto bytes = SampleBbs(kFullHead).bytes();
  // The cut falls between the new user level at byte 26 and the language table at byte 747. Words
  // past the end read as 0 instead of failing.
  bytes.resize(700);
  ParameterFile prm = LoadBytes(folder, bytes);
  EXPECT_EQ(prm.Word(PrmField::kNewUserLevel), 20);
  EXPECT_EQ(prm.Word(PrmField::kLanguageName), 0);
  EXPECT_EQ(prm.Word(PrmField::kAreaDataFile), 0);
}

TEST(ProtocolNames, ScanStopsAtTheFirstBlankName) {
  struct Case {
    std::vector<std::string> names;
    int count;
  };
  // A name of spaces ends the scan just as an empty one does, and names after the gap are not
  // counted: "Hydra", blank, "Kermit" gives 1.
  const Case cases[] = {
      {{}, 0},
      {{"", "Hydra"}, 0},
      {{"Hydra", "", "Kermit"}, 1},
      {{"Hydra", "   ", "Kermit"}, 1},
      {{"Hydra", "ZedZap", "Kermit"}, 3},
  };
  for (const Case& c : cases) {
    testing::ScratchFolder folder;
    PrmWriter w(829);
    for (std::size_t p = 0; p < c.names.size(); ++p)
      w.String(kFullHead.protocol + 2 * p, c.names[p]);
    BbsTables tables;
    LoadProtocolAndLanguageNames(LoadBytes(folder, w.bytes()), tables);
    EXPECT_EQ(tables.ExternalProtocolCount, c.count) << c.names.size();
    // The built-in names at the upper end of the table are filled in whatever the number of
    // external ones, even when that is 0.
    EXPECT_EQ(tables.ProtocolNames[249], "GYmodemG");
    EXPECT_EQ(tables.ProtocolNames[255], "None    ");
  }
}

TEST_P(EveryHead, ProtocolScanNeverReadsTheLanguageTable) {
  testing::ScratchFolder folder;
  PrmWriter w = SampleBbs(GetParam());
  // Filling all 26 words leaves no blank name to stop the scan, so only its bound keeps it from
  // taking "English" as protocol 26. That entry stays empty, not padded with spaces.
  for (int p = 0; p < kProtocolSlots; ++p) {
    w.String(GetParam().protocol + 2 * p, "Proto" + std::to_string(p));
  }
  BbsTables tables;
  LoadProtocolAndLanguageNames(LoadBytes(folder, w.bytes()), tables);
  EXPECT_EQ(tables.ExternalProtocolCount, kProtocolSlots);
  EXPECT_EQ(tables.ProtocolNames[kProtocolSlots - 1], "Proto25 ");
  EXPECT_EQ(tables.ProtocolNames[kProtocolSlots], "");
  EXPECT_EQ(tables.LanguageNames[0], "English ");
}

}  // namespace
}  // namespace tev
