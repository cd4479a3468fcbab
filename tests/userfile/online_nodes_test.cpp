/*
 * Checks how a user is found on-line from the files the nodes leave in a folder. A node counts
 * when its ACTIVE file exists and its last-user file holds a whole record; the caller's name in
 * that record is then compared with the user's. FindOnlineNode() answers for one user, while
 * OnlineCallers() collects the callers once and NodeOfCaller() searches that list for many users.
 * The last test goes through the loading of a user, which stores the node in the buffer.
 */
#include "userfile/online_nodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "userfile/user_file_fixture.h"

namespace tev {
namespace {

using testing::MakeUser;
using testing::ScratchFolder;
using testing::UserFileTest;
using testing::WriteBytes;

// A last-user file holding the record of the user.
std::vector<std::uint8_t> LastUser(const UserRecord& user) {
  // The whole record image without any header, so the size of the file depends on the layout of
  // the user.
  return std::vector<std::uint8_t>(user.image().begin(), user.image().end());
}

TEST(FindOnlineNode, AnActiveNodeWhoseLastUserHasTheNameIsTheUsersNode) {
  UserRecord user = MakeUser(4, 460);
  user.setUserName("Anna Lindqvist");
  UserRecord other_case = user;
  other_case.setUserName("ANNA lindqvist");
  const UserRecord someone_else = MakeUser(5, 460);
  std::vector<std::uint8_t> cut_short = LastUser(user);
  cut_short.resize(100);
  // The two digits in a file name are hexadecimal: 0A is node 10 and FF is node 255, while XY is
  // no number and names no node. An empty list of bytes still creates the ACTIVE file, whose
  // presence is what counts.
  const struct {
    const char* why;
    std::map<std::string, std::vector<std::uint8_t>> files;  // in SYS/
    std::optional<int> node;
  } cases[] = {
      {"node 1 on-line", {{"ACTIVE01.BBS", {}}, {"LASTUS01.BBS", LastUser(user)}}, 1},
      {"names compare without case, file names too",
       {{"active0a.bbs", {}}, {"lastus0A.bbs", LastUser(other_case)}},
       10},
      {"node 0 writes LASTUSER.BBS", {{"ACTIVE00.BBS", {}}, {"LASTUSER.BBS", LastUser(user)}}, 0},
      {"the highest node", {{"ACTIVEFF.BBS", {}}, {"LASTUSFF.BBS", LastUser(user)}}, 255},
      {"the node that holds the user among others",
       {{"ACTIVE01.BBS", {}},
        {"LASTUS01.BBS", LastUser(someone_else)},
        {"ACTIVE02.BBS", {}},
        {"LASTUS02.BBS", LastUser(user)}},
       2},
      {"no ACTIVE file: the node is down", {{"LASTUS01.BBS", LastUser(user)}}, std::nullopt},
      {"another caller on the node",
       {{"ACTIVE01.BBS", {}}, {"LASTUS01.BBS", LastUser(someone_else)}},
       std::nullopt},
      {"no last-user file", {{"ACTIVE01.BBS", {}}}, std::nullopt},
      {"a last-user file shorter than a record",
       {{"ACTIVE01.BBS", {}}, {"LASTUS01.BBS", cut_short}},
       std::nullopt},
      {"not a node's file", {{"ACTIVEXY.BBS", {}}, {"LASTUSXY.BBS", LastUser(user)}}, std::nullopt},
  };
  for (const auto& c : cases) {
    // A new folder for each case, so that the files of one node do not stay behind for the next
    // case.
    ScratchFolder folder;
    std::filesystem::create_directory(folder / "SYS");
    for (const auto& [name, bytes] : c.files) WriteBytes(folder / "SYS" / name, bytes);

    EXPECT_EQ(FindOnlineNode(folder.files, "SYS\\", user), c.node) << c.why;
  }
}

TEST(FindOnlineNode, AUserWithoutANameIsNeverOnline) {
  ScratchFolder folder;
  UserRecord nameless = MakeUser(1, 460);
  nameless.setUserName("");
  WriteBytes(folder / "ACTIVE01.BBS", std::vector<std::uint8_t>{});
  // Both records hold the same name, so a plain comparison would report node 1; a user without a
  // name has to be ruled out before it.
  WriteBytes(folder / "LASTUS01.BBS", LastUser(nameless));
  EXPECT_EQ(FindOnlineNode(folder.files, "", nameless), std::nullopt);
}

TEST(FindOnlineNode, ReadsTheLastUserInTheLayoutOfTheUserFile) {
  ScratchFolder folder;
  UserRecord user(kLinuxLayout);
  user.setUserName("Anna Lindqvist");
  WriteBytes(folder / "ACTIVE03.BBS", std::vector<std::uint8_t>{});
  WriteBytes(folder / "LASTUS03.BBS", LastUser(user));
  EXPECT_EQ(FindOnlineNode(folder.files, "", user), 3);
  std::vector<std::uint8_t> dos_sized = LastUser(user);
  // The bytes that remain are unchanged and just the length differs, so the refusal comes from the
  // size of the file.
  dos_sized.resize(kDosLayout.recordSize);
  WriteBytes(folder / "LASTUS03.BBS", dos_sized);
  EXPECT_EQ(FindOnlineNode(folder.files, "", user), std::nullopt) << "not a whole 468-byte record";
}

// One look for a job that checks many users: every node with a caller,
// and each user found among them by name.
TEST(OnlineCallers, EveryActiveNodeWithACallerOnce) {
  ScratchFolder folder;
  UserRecord anna = MakeUser(4, 460), bob = MakeUser(5, 460);
  anna.setUserName("Anna Lindqvist");
  bob.setUserName("bob");
  WriteBytes(folder / "ACTIVE01.BBS", std::vector<std::uint8_t>{});
  WriteBytes(folder / "LASTUS01.BBS", LastUser(anna));
  // Node 2 is active but has no last-user file, and node 3 below has a last-user file but is not
  // active. Neither may appear in the list.
  WriteBytes(folder / "ACTIVE02.BBS", std::vector<std::uint8_t>{});
  WriteBytes(folder / "ACTIVE0B.BBS", std::vector<std::uint8_t>{});
  WriteBytes(folder / "LASTUS0B.BBS", LastUser(bob));
  WriteBytes(folder / "LASTUS03.BBS", LastUser(MakeUser(6, 460)));

  std::vector<OnlineCaller> callers = OnlineCallers(folder.files, "", kDosLayout);
  // Sorted by node, so that the comparison does not depend on the order in which the folder's
  // files are found.
  std::ranges::sort(callers, {}, &OnlineCaller::node);
  // Names are kept in upper case, so that later lookups can ignore case; 0B is node 11.
  EXPECT_EQ(callers, (std::vector<OnlineCaller>{{1, "ANNA LINDQVIST"}, {11, "BOB"}}));
  UserRecord shouted = bob;
  shouted.setUserName("BOB");
  EXPECT_EQ(NodeOfCaller(callers, shouted.view()), 11);
  EXPECT_EQ(NodeOfCaller(callers, MakeUser(6, 460).view()), std::nullopt) << "node 3 is down";
}

TEST_F(UserFileTest, LoadingLooksUpTheNodeOutsideThePurgedUsersFile) {
  WriteUsers(3, 460);
  WriteBytes(folder / "ACTIVE01.BBS", std::vector<std::uint8_t>{});
  WriteBytes(folder / "LASTUS01.BBS", LastUser(MakeUser(1, 460)));
  names.system = "";
  Load(1);
  EXPECT_EQ(buffer.OnlineNode, 1);
  // Loading a user who is not on-line must clear the node left in the buffer by the load before.
  Load(2);
  EXPECT_EQ(buffer.OnlineNode, std::nullopt);
  // Without a system folder there is nowhere to look, so the user found on node 1 above now has no
  // node, though the files are still there.
  names.system = std::nullopt;
  Load(1);
  EXPECT_EQ(buffer.OnlineNode, std::nullopt);
}

}  // namespace
}  // namespace tev
