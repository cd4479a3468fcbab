// Files that are symbolic links. The user file, the description file and
// the purged-users file are replaced where their links point, and the links
// stay; every other file a job writes into is left alone when it is a link,
// and so is the file it points at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "job_tree.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/run_binary.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;

// The Dos480 layout: records in USER.BBS lie 24 * 20 = 480 bytes apart, while USER.PRG holds bare
// images of recordSize bytes. The size checks below therefore use Stride() for the one and
// recordSize for the other.
const testing::JobLayout& kLayout = testing::kJobLayouts[0];

class LinkedFilesTest : public ::testing::Test {
 protected:
  LinkedFilesTest() {
    testing::WriteJobTree(root, kLayout);
    fs::create_directories(Host("data"));
  }
  std::string Host(const std::string& name) const { return root + "/" + name; }
  // Moves the file into data/ and leaves a link in its place.
  void Link(const std::string& name) {
    // The link's target is relative and is looked up from the folder the link is in, so the name
    // must be that of a file directly under root.
    fs::rename(Host(name), Host("data/" + name));
    fs::create_symlink("data/" + name, Host(name));
  }
  // Lists what a job left behind in one folder, without its subfolders; an empty result means
  // nothing was found. TEV.JOB$ ends in a single $, so it is caught by its beginning and not by
  // the "$$" test.
  static std::string Temporaries(const std::string& folder) {
    std::string found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with("$$") || name.starts_with("TEV.JOB")) found += name + " ";
    }
    return found;
  }

  // Must stay declared before root, which is initialized from it.
  testing::ScratchFolder folder;
  const std::string root = folder.Host();
};

TEST_F(LinkedFilesTest, ThePurgeReplacesWhatTheLinksPointAtAndKeepsTheLinks) {
  const std::string users = FileBytes(Host("USER.BBS"));
  const std::string descriptions = FileBytes(Host("USER.EXT"));
  const std::string purged = FileBytes(Host("USER.PRG"));
  for (const char* name : {"USER.BBS", "USER.EXT", "USER.PRG"}) Link(name);
  const testing::BinaryResult r = testing::RunTevBinary(root, {"/p"});
  ASSERT_EQ(r.errorlevel, 0) << r.output;
  for (const char* name : {"USER.BBS", "USER.EXT", "USER.PRG"}) {
    EXPECT_TRUE(fs::is_symlink(Host(name))) << name;
    EXPECT_EQ(fs::read_symlink(Host(name)), "data/" + std::string(name)) << name;
  }
  // Users 3, 10, 17, 24, 31 and 38 are deleted, so 34 records of 480 bytes remain, and USER.PRG
  // grows from ten images to sixteen.
  EXPECT_EQ(FileBytes(Host("data/USER.BBS")).size(),
            (testing::kJobTreeUsers - 6) * kLayout.Stride());
  EXPECT_EQ(FileBytes(Host("data/USER.PRG")).substr(0, purged.size()), purged);
  EXPECT_EQ(FileBytes(Host("data/USER.PRG")).size(),
            purged.size() + 6 * kLayout.layout->recordSize);
  EXPECT_EQ(FileBytes(Host("USER.BAK")), users);
  EXPECT_EQ(FileBytes(Host("USER.EXB")), descriptions);
  const auto reached = testing::ReachedDescriptions(root, kLayout);
  EXPECT_EQ(reached.at(testing::JobTreeName(0)), "User 0 runs a board.");
  // User 39 is the last record and moves up by six places, so this also shows that its description
  // offset still fits the new USER.EXT.
  EXPECT_EQ(reached.at(testing::JobTreeName(39)), "User 39 runs a board.");
  // Both folders are searched, as a leftover could lie beside the link or beside the file it
  // points at.
  EXPECT_EQ(Temporaries(root) + Temporaries(Host("data")), "");
}

TEST_F(LinkedFilesTest, TheSortedSaveAndTheMoveBackReplaceWhatTheLinksPointAt) {
  for (const char* name : {"USER.BBS", "USER.PRG"}) Link(name);
  const testing::BinaryResult r = testing::RunTevBinary(root, {"/sL1"});
  ASSERT_EQ(r.errorlevel, 0) << r.output;
  EXPECT_TRUE(fs::is_symlink(Host("USER.BBS")));
  // Sorting drops nobody: the deleted users stay, which makes 40 records.
  EXPECT_EQ(FileBytes(Host("USER.BBS")).size(), testing::kJobTreeUsers * kLayout.Stride());
  EXPECT_NE(FileBytes(Host("USER.BBS")), FileBytes(Host("USER.BAK"))) << "sorted";

  // Restore mode, the move confirmed, and Quit.
  const auto h =
      testing::RunWithKeys(root, [](ScriptedKeyboard& keys) { keys.Type("\x12y\x1By"); });
  EXPECT_TRUE(fs::is_symlink(Host("USER.PRG")));
  // Of the ten purged users those with an even number are tagged. These five move to the user
  // file, which then has 45 records, and the other five stay here.
  EXPECT_EQ(FileBytes(Host("USER.PRG")).size(), 5 * kLayout.layout->recordSize);
  EXPECT_EQ(FileBytes(Host("USER.BBS")).size(), (testing::kJobTreeUsers + 5) * kLayout.Stride());
  EXPECT_EQ(Temporaries(root) + Temporaries(Host("data")), "");
}

// A purge often runs as root from cron: a link must not send its writes
// into another file.
TEST_F(LinkedFilesTest, ALinkedLogOrLastReadFileIsNotWrittenThrough) {
  testing::WriteBytes(Host("data/passwd"), "root:x:0:0");
  fs::rename(Host("MSG/GENERAL/LASTREAD.BBS"), Host("data/LASTREAD.BBS"));
  // The target is spelled out with Host(), since a relative "data/passwd" as in Link() would be
  // looked up from MSG/GENERAL.
  fs::create_symlink(Host("data/passwd"), Host("MSG/GENERAL/LASTREAD.BBS"));
  const std::string squish = FileBytes(Host("MSG/PUBLIC.SQL"));
  testing::BinaryResult r = testing::RunTevBinary(root, {"/p"});
  ASSERT_EQ(r.errorlevel, 0) << r.output;
  EXPECT_EQ(FileBytes(Host("data/passwd")), "root:x:0:0");
  // User 3 is deleted, and its 4-byte slot starts at byte 12. The skipped link does not keep the
  // purge from clearing the other area, and the check on the old bytes shows that the slot was not
  // zero to begin with.
  EXPECT_EQ(testing::LongAt(FileBytes(Host("MSG/PUBLIC.SQL")), 4 * 3), 0u) << "the other area";
  EXPECT_NE(testing::LongAt(squish, 4 * 3), 0u);

  // A fresh tree, because the first one has already been purged. Here the log is the link, and
  // unlike a linked last-read file it stops the purge before any file has changed.
  testing::ScratchFolder second;
  testing::WriteJobTree(second.Host(), kLayout);
  testing::WriteBytes(second.Host("passwd"), "root:x:0:0");
  fs::create_symlink(second.Host("passwd"), second.Host("PURGE.LOG"));
  const auto before = testing::FolderBytes(second.Host());
  r = testing::RunTevBinary(second.Host(), {"/p"});
  EXPECT_NE(r.output.find("Error with 'PURGE.LOG', valid path/name?"), std::string::npos)
      << r.output;
  EXPECT_EQ(testing::FolderBytes(second.Host()), before);
}

}  // namespace
}  // namespace tev
