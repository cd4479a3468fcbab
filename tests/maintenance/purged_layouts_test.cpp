// A purged-users file of the other record layout than the user file (a
// board moved from one BBS build to the other keeps its old file): the
// purge appends in the file's own layout, restore mode reads it in that
// layout, and a user moved either way keeps every field TEV names. A file
// whose layout cannot be told is refused, and nothing is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "job_tree.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/run_binary.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;

// Compares addresses, not contents, so the argument must be one of the two global layouts itself.
// A copy of the DOS layout would be answered with the DOS layout again.
const RecordLayout& Other(const RecordLayout& layout) {
  return &layout == &kDosLayout ? kLinuxLayout : kDosLayout;
}

// The stride may be larger than the layout's record, as in a user file with trailing bytes; those
// are skipped. It must not be smaller, or the last view would reach past the end of the bytes. A
// partial record at the end is ignored. Callers pass temporary strings, so the records returned
// must not depend on them.
std::vector<UserRecord> Records(const std::string& bytes, const RecordLayout& layout,
                                std::size_t stride) {
  std::vector<UserRecord> records;
  const auto span = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  for (std::size_t at = 0; at + stride <= bytes.size(); at += stride) {
    records.emplace_back(RecordView(layout, span.subspan(at, layout.recordSize)));
  }
  return records;
}

// Every field but those the move itself sets, byte for byte.
void ExpectSameUser(const UserRecord& a, const UserRecord& b, std::initializer_list<UserField> set,
                    const std::string& who) {
  // Walks the fields of the first record's layout, so callers convert one user to the other's
  // layout before comparing. Fields of different widths count as different, because the comparison
  // gets both ends of each range.
  for (const FieldPlace& place : a.layout().fields) {
    if (std::find(set.begin(), set.end(), place.field) != set.end()) continue;
    const auto x = a.view().Bytes(place.field), y = b.view().Bytes(place.field);
    EXPECT_TRUE(std::equal(x.begin(), x.end(), y.begin(), y.end()))
        << who << ": " << place.name;
  }
}

// Every test runs once for each job layout, with the user file in that layout and the purged users
// in the other.
class PurgedLayoutsTest : public ::testing::TestWithParam<testing::JobLayout> {
 protected:
  PurgedLayoutsTest() {
    testing::WriteJobTree(root, GetParam());
    // The same ten purged users, in the other layout.
    std::string purged;
    for (const UserRecord& user : Records(FileBytes(Host("USER.PRG")), *GetParam().layout,
                                          GetParam().layout->recordSize)) {
      UserRecord image = UserRecord::InLayout(user.view(), Other(*GetParam().layout));
      // The converted image has to state its own length, not the one of the file it came from.
      image.setRecordLength20(kRecordLength20);
      old_purged.push_back(image);
      purged.append(image.image().begin(), image.image().end());
    }
    testing::WriteBytes(Host("USER.PRG"), purged);
  }
  std::string Host(const std::string& name) const { return root + "/" + name; }
  std::vector<UserRecord> Purged() const {
    const RecordLayout& other = Other(*GetParam().layout);
    return Records(FileBytes(Host("USER.PRG")), other, other.recordSize);
  }

  testing::ScratchFolder folder;
  // Initialised from folder, so it must stay declared after it.
  const std::string root = folder.Host();
  std::vector<UserRecord> old_purged;
};

TEST_P(PurgedLayoutsTest, ThePurgeAppendsInTheFilesOwnLayout) {
  // Read before the run, because the purge rewrites this file without the users it removes.
  const std::vector<UserRecord> users =
      Records(FileBytes(Host("USER.BBS")), *GetParam().layout, GetParam().Stride());
  const testing::BinaryResult r = testing::RunTevBinary(root, {"/p"});
  ASSERT_EQ(r.errorlevel, 0) << r.output;
  const std::vector<UserRecord> purged = Purged();
  ASSERT_EQ(purged.size(), old_purged.size() + 6);
  for (std::size_t n = 0; n < old_purged.size(); ++n) {
    EXPECT_EQ(purged[n], old_purged[n]) << "the users purged before, the last one too";
  }
  for (std::size_t k = 0; k < 6; ++k) {
    // The tree's purged users are records 3, 10, 17, 24, 31 and 38, appended in that order.
    const UserRecord& user = users[3 + 7 * k];
    const UserRecord& image = purged[old_purged.size() + k];
    ExpectSameUser(UserRecord::InLayout(user.view(), image.layout()), image,
                   {UserField::recordState, UserField::descriptionOffset,
                    UserField::recordLength20},
                   user.userName());
    EXPECT_EQ(image.recordState(), kStateDeleted);
  }
}

TEST_P(PurgedLayoutsTest, RestoreModeReadsAndMovesBackInTheFilesLayout) {
  // Ctrl-R and a yes enter restore mode, and the keys end there so that the screen can be checked.
  const auto h = testing::RunWithKeys(root, [](ScriptedKeyboard& keys) { keys.Type("\x12y"); });
  EXPECT_TRUE(h->tev.rec.RestoreMode);
  EXPECT_EQ(h->Text(4, 3, 8), "Purged 0") << h->Dump();
  EXPECT_EQ(h->tev.TagCount, 5);

  const std::string users = FileBytes(Host("USER.BBS"));
  // The same keys again, then Esc and a yes, which moves the five tagged users back.
  testing::RunWithKeys(root, [](ScriptedKeyboard& keys) { keys.Type("\x12y\x1By"); });
  // Restored users are added at the end, so everything past the old size of the file is theirs.
  const std::vector<UserRecord> moved = Records(FileBytes(Host("USER.BBS")).substr(users.size()),
                                                *GetParam().layout, GetParam().Stride());
  ASSERT_EQ(moved.size(), 5u);
  for (std::size_t k = 0; k < moved.size(); ++k) {
    // The tagged users are the even ones, 0, 2, 4, 6 and 8. The odd ones must remain in the purged
    // file, in their old order.
    const UserRecord& was = old_purged[2 * k];
    ExpectSameUser(UserRecord::InLayout(was.view(), *GetParam().layout), moved[k],
                   {UserField::recordState, UserField::lastReadIndex, UserField::recordLength20},
                   was.userName());
    EXPECT_EQ(moved[k].recordState(), kStateNormal);
    // The record takes on the length of the user file it joins.
    EXPECT_EQ(moved[k].recordLength20(), GetParam().length20);
  }
  const std::vector<UserRecord> left = Purged();
  ASSERT_EQ(left.size(), 5u);
  for (std::size_t k = 0; k < left.size(); ++k) EXPECT_EQ(left[k], old_purged[2 * k + 1]);
}

TEST_P(PurgedLayoutsTest, AFileOfNeitherLayoutIsRefusedAndNothingIsWritten) {
  // The records are all zeros, so the refusal can quote 0 for both bytes it looked at.
  testing::WriteBytes(Host("USER.PRG"), std::string(3 * 468, '\0'));
  const auto before = testing::FolderBytes(root);
  const testing::BinaryResult r = testing::RunTevBinary(root, {"/p"});
  EXPECT_EQ(r.errorlevel, 1);
  const std::string why =
      "USER.PRG holds records of neither layout: its first holds 0 at byte 161 and 0 at byte 163";
  EXPECT_NE(r.output.find(" " + why + "\n"), std::string::npos) << r.output;
  // The log is not exempted here: the refusal has to come before any file in the folder changes.
  EXPECT_EQ(testing::FolderBytes(root), before);

  const auto h = testing::RunWithKeys(root, [](ScriptedKeyboard& keys) { keys.Type("\x12y"); });
  EXPECT_FALSE(h->tev.rec.RestoreMode);
  std::string screen;
  // Joins the lower rows, so the message is found whichever of them it is on.
  for (int row = 17; row <= 24; ++row) screen += h->Row(row);
  EXPECT_NE(screen.find("USER.PRG holds records of neither layout"), std::string::npos)
      << h->Dump();
  EXPECT_EQ(testing::FolderBytes(root), before);
}

// The parameter's name becomes part of the test name, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(EitherUserFile, PurgedLayoutsTest,
                         ::testing::ValuesIn(testing::kJobLayouts),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tev
