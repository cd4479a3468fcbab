// The start-up sequence end to end: which files are found, the messages and
// errorlevels of every way it can end early, and what the tables hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bbs_builder/bbs_tree.h"
#include "state/config.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/real_bbs.h"
#include "support/run_binary.h"
#include "support/scratch_folder.h"
#include "support/unreadable_file.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using builder::BbsTree;
using testing::RunTevBinary;

// The tree is returned unwritten, so a test can change any field before calling Write(). The five
// users make records 0 to 4, which is why later tests expect LastRecord to be 4.
BbsTree SmallTree(const testing::ScratchFolder& folder) {
  BbsTree tree;
  tree.root = folder.Host();
  for (int n = 0; n < 5; ++n) tree.users.push_back(builder::SampleUser(n));
  return tree;
}

// Every byte of every file below the folder, to show that nothing was written.
void Overwrite(const std::string& path, std::size_t offset, const std::string& bytes) {
  // Opening with both in and out changes the bytes in place and keeps the rest of the file, where
  // out alone would empty it. This mode creates no file: on a wrong path the stream just fails,
  // nothing is written and no error is raised, so the path must name a file that exists.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(offset));
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Truncate(const std::string& path, std::uintmax_t length) {
  // resize_file throws when the file is missing, and it would lengthen a file shorter than the
  // given length, so callers pass a length below the present size.
  fs::resize_file(path, length);
}

// The folder is empty, so no MAX.PRM there can stand in for the variable. Comparing the whole
// output also shows that no failure code line follows, in keeping with errorlevel 0.
TEST(StartUpBinary, MissingMaximusVariable) {
  testing::ScratchFolder folder;
  auto r = RunTevBinary(folder.Host(), {});
  EXPECT_EQ(r.errorlevel, 0);
  EXPECT_EQ(r.output,
            "\n  Environment 'MAXIMUS' was not found!  Use the /? command\n"
            "  switch for additional options.\n");
}

TEST(StartUpBinary, MissingFilesEndWithErrorlevelOne) {
  struct Case {
    std::string remove;  // file name in the tree
    std::string shown;   // the name as the message shows it
  } cases[] = {{"COMPRESS.CFG", "COMPRESS.CFG"}, {"ACCESS.DAT", "ACCESS.DAT"}};
  for (const Case& c : cases) {
    testing::ScratchFolder folder;
    BbsTree tree = SmallTree(folder);
    tree.system_path = "";
    std::string root = tree.Write();
    // Write() makes a complete tree first, so the file removed here is the one thing that can end
    // the run.
    fs::remove(root + "/" + c.remove);
    auto r = RunTevBinary(root, {});
    EXPECT_EQ(r.errorlevel, 1) << c.remove;
    EXPECT_NE(r.output.find("\n  Error: \"" + c.shown + "\" not found!\n"), std::string::npos)
        << r.output;
  }
}

TEST(StartUpBinary, ParameterFileNamedBySwitchIsMissing) {
  testing::ScratchFolder folder;
  // The name follows the switch letter without a space, and the message shows it in upper case. A
  // parameter file that was named but is missing ends with 1, while a missing MAXIMUS variable
  // ends with 0.
  auto r = RunTevBinary(folder.Host(), {"/mnothere.prm"});
  EXPECT_EQ(r.errorlevel, 1);
  EXPECT_EQ(r.output, "\n  Error: \"NOTHERE.PRM\" not found!\n");
}

TEST(StartUpBinary, InvalidParameterFile) {
  testing::ScratchFolder folder;
  BbsTree tree = SmallTree(folder);
  tree.valid_signature = false;
  std::string root = tree.Write();
  auto r = RunTevBinary(root, {});
  EXPECT_EQ(r.errorlevel, 0);
  // The exact comparison matters here: a wrong signature ends with a plain message and errorlevel
  // 0, without the "Exiting with errorlevel" line that the malformed files further down produce.
  EXPECT_EQ(r.output, "\n  MAX.PRM is not a valid Maximus .PRM file!\n");
}

TEST(StartUpBinary, MissingUserFile) {
  testing::ScratchFolder folder;
  BbsTree tree = SmallTree(folder);
  std::string root = tree.Write();
  // The parameter file stays in place, so start-up gets as far as looking for the user file. This
  // ending, too, has errorlevel 0 and no error code.
  fs::remove(root + "/USER.BBS");
  auto r = RunTevBinary(root, {});
  EXPECT_EQ(r.errorlevel, 0);
  EXPECT_EQ(r.output, "\n  \"USER.BBS\" not found!  Run 'Max -U' to create it.\n");
}

// A bell (•) or a line feed (◙) in a name from a switch, the environment or
// the parameter file is shown, not rung or broken into two lines.
TEST(StartUpBinary, NamesInEndMessagesShowEveryByteAsItsGlyph) {
  // The glyphs stand side by side because each name below holds \a directly followed by \n, bytes
  // 7 and 10, which code page 437 draws as these two characters. The escapes are their UTF-8 form.
  const std::string glyphs = "\xE2\x80\xA2\xE2\x97\x99";  // • ◙
  testing::ScratchFolder folder;
  BbsTree tree = SmallTree(folder);
  tree.compression_config = "PACK\a\n.CFG";
  const std::string root = tree.Write();
  fs::remove(root + "/PACK\a\n.CFG");  // looked for after the user file
  testing::ScratchFolder elsewhere;
  // The first and last cases share a root whose compression file is gone. The first ends earlier,
  // at the user file its switch names, so only the last reports the compression file. The middle
  // case runs in an empty folder, because a MAX.PRM in the current folder would be taken before
  // the one MAXIMUS names.
  struct Case {
    std::string folder;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    std::string output;
    int errorlevel;
  } cases[] = {
      {root,
       {"/uNO\a\nONE"},
       {},
       "\n  \"NO" + glyphs + "ONE.BBS\" not found!  Run 'Max -U' to create it.\n",
       0},
      {elsewhere.Host(),
       {},
       {{"MAXIMUS", "c:\\max\a\n.prm"}},
       "\n  Error: \"C:\\MAX" + glyphs + ".PRM\" not found!\n",
       1},
      {root, {}, {}, "\n  Error: \"PACK" + glyphs + ".CFG\" not found!\n", 1},
  };
  for (const Case& c : cases) {
    auto r = RunTevBinary(c.folder, c.arguments, c.environment);
    EXPECT_EQ(r.errorlevel, c.errorlevel) << r.output;
    EXPECT_EQ(r.output, c.output);
  }
}

TEST(StartUpBinary, ShortRecordsAreRefused) {
  testing::ScratchFolder folder;
  BbsTree tree = SmallTree(folder);
  // The length byte counts units of 20 bytes: 22 gives the 440 in the message, one unit short of
  // the 23 that make 460.
  tree.record_length20 = 22;
  std::string root = tree.Write();
  auto before = testing::FolderBytes(root);
  auto r = RunTevBinary(root, {});
  EXPECT_EQ(r.errorlevel, 1);
  EXPECT_NE(r.output.find("\"USER.BBS\" holds records of 440 bytes"), std::string::npos)
      << r.output;
  // The folder must match the snapshot taken before the run, so a refused user file is left as it
  // was and no new file stays beside it.
  EXPECT_EQ(testing::FolderBytes(root), before);
}

// The smallest length bytes are short records too, not a file of neither
// layout: only 0 at byte 161 leaves the layout unknown.
TEST(StartUpBinary, EveryLengthByteFromOneIsRefusedAsShortRecords) {
  for (const int length20 : {1, 2}) {
    testing::ScratchFolder folder;
    BbsTree tree = SmallTree(folder);
    tree.record_length20 = static_cast<std::uint8_t>(length20);
    const std::string root = tree.Write();
    auto r = RunTevBinary(root, {});
    EXPECT_EQ(r.errorlevel, 1) << length20;
    // The expected size is worked out from the length byte, 20 bytes for 1 and 40 for 2, so the
    // message must report what the file holds and not a fixed number.
    EXPECT_EQ(r.output, "\n  Error: \"USER.BBS\" holds records of " +
                            std::to_string(length20 * 20) +
                            " bytes; TEV needs records of at least 460 bytes.\n")
        << length20;
  }
}

// Record 0 keeps 23 in its record length byte, at byte 161 in the 460-byte
// layout and at byte 163 in the Linux build's 468-byte one; a file with 23
// at neither place is no user file TEV can read, and the message says what
// it found.
TEST(StartUpBinary, AUserFileOfNeitherLayoutIsRefusedWithWhatItHolds) {
  testing::ScratchFolder small;
  BbsTree tree = SmallTree(small);
  const std::string small_root = tree.Write();
  // Byte 161 has to be 0, since any value from 1 to 22 would be reported as short records instead.
  // The 5 at byte 163 then rules out the Linux layout. Both offsets count from the start of the
  // file and so fall in record 0.
  Overwrite(small_root + "/USER.BBS", 161, std::string(1, '\0'));
  Overwrite(small_root + "/USER.BBS", 163, std::string(1, '\x05'));
  testing::ScratchFolder written;
  testing::CopyRealFiles(testing::kRealBbsWritten / "unix", written);
  // \x18 is 24, one more than the 23 expected there, so a near miss is refused as well. Byte 161
  // is left alone: the message below expects the 0 that this file already holds.
  Overwrite(written.Host("etc/user.bbs"), 163, std::string(1, '\x18'));
  const struct Case {
    std::string root, path, found;
    std::map<std::string, std::string> environment;
  } cases[] = {
      {small_root, "USER.BBS", "0 at byte 161 and 5 at byte 163", {}},
      {written.Host(),
       "./etc/user.bbs",
       "0 at byte 161 and 24 at byte 163",
       {{"MAXIMUS", "etc/max.prm"}}},
  };
  for (const Case& c : cases) {
    // The snapshot is taken after the bytes were changed, so it compares only what the run itself
    // does.
    const auto before = testing::FolderBytes(c.root);
    const auto r = RunTevBinary(c.root, {}, c.environment);
    EXPECT_EQ(r.errorlevel, 1) << r.output;
    EXPECT_EQ(r.output, "\n  Error: \"" + c.path + "\" is not a user file TEV can read:\n" +
                            "  its record 0 holds " + c.found + ", where the BBS keeps 23\n" +
                            "  (byte 161 in records of 460 bytes, byte 163 in the Linux build's " +
                            "of 468).\n");
    EXPECT_EQ(testing::FolderBytes(c.root), before);
  }
}

// Each spoil function damages one file of a tree that was written whole. The cases fail at
// different stages of start-up, so the check accepts any code that begins with D0 and leaves the
// exact number open.
TEST(StartUpBinary, MalformedFilesEndThroughTheFailureExitWithoutWriting) {
  struct Case {
    std::string name;
    std::function<void(const std::string& root)> spoil;
  } cases[] = {
      {"heap offset beyond the file",
       [](const std::string& root) {
         // The two bytes are a little-endian offset of 0x7FFF, or 32767, which lies beyond the end
         // of the small parameter file.
         Overwrite(root + "/MAX.PRM", 2, std::string("\xff\x7f", 2));
       }},
      {"heap string without NUL",
       [](const std::string& root) {
         auto size = fs::file_size(root + "/MAX.PRM");
         // The last byte of the file is replaced without changing its length, so a string that
         // runs to the end finds no terminator.
         Overwrite(root + "/MAX.PRM", size - 1, "X");
         // The length 2 must be given: the second byte is NUL, and a string built from the literal
         // alone would stop before it and write one byte only.
         Overwrite(root + "/MAX.PRM", 563, std::string("\x01\x00", 2));
       }},
      {"truncated access file",
       [](const std::string& root) { Truncate(root + "/ACCESS.DAT", 100); }},
      {"empty user file", [](const std::string& root) { Truncate(root + "/USER.BBS", 0); }},
  };
  for (const Case& c : cases) {
    testing::ScratchFolder folder;
    BbsTree tree = SmallTree(folder);
    std::string root = tree.Write();
    c.spoil(root);
    auto before = testing::FolderBytes(root);
    auto r = RunTevBinary(root, {});
    EXPECT_EQ(r.errorlevel, 1) << c.name << ": " << r.output;
    EXPECT_NE(r.output.find("  Exiting with errorlevel 1, error code = D0"), std::string::npos)
        << c.name << ": " << r.output;
    EXPECT_EQ(testing::FolderBytes(root), before) << c.name;
  }
}

// A file that is there but cannot be read is no empty or malformed file: it
// ends through the failure exit, never with a message of its content or a
// run on an empty table or configuration.
TEST(StartUpBinary, UnreadableFilesEndThroughTheFailureExit) {
  // Each file has its own code, so a case also proves which step failed. The whole output is
  // compared, which rules out a "not found" or "not valid" message before the failure lines.
  struct Case {
    std::string file, code;
  } cases[] = {{"MAX.PRM", "D010."},
               {"ACCESS.DAT", "D020."},
               {"COMPRESS.CFG", "D025."},
               {"TEV.CFG", "D040."}};
  for (const Case& c : cases) {
    testing::ScratchFolder folder;
    BbsTree tree = SmallTree(folder);
    std::string root = tree.Write();
    testing::MakeUnreadable(root + "/" + c.file);
    auto r = RunTevBinary(root, {});
    EXPECT_EQ(r.errorlevel, 1) << c.file << ": " << r.output;
    // What failed, in words, then the code.
    EXPECT_EQ(r.output, "\n  Cannot read " + c.file +
                            ": Input/output error\n  Exiting with errorlevel 1, error code = " +
                            c.code + "\n")
        << c.file;
  }
}

TEST(StartUpBinary, TooManyAccessClasses) {
  testing::ScratchFolder folder;
  BbsTree tree = SmallTree(folder);
  // The tree's default classes are dropped first, so that the file holds exactly the 50 added
  // here, with the distinct levels 0 to 49. D021 sets this failure apart from D020, which reports
  // an access file that cannot be read.
  tree.classes.clear();
  for (int i = 0; i < 50; ++i) {
    tree.classes.push_back({static_cast<std::uint16_t>(i), 'A', "C" + std::to_string(i), 0});
  }
  auto r = RunTevBinary(tree.Write(), {});
  EXPECT_EQ(r.errorlevel, 1);
  EXPECT_NE(r.output.find("error code = D021."), std::string::npos) << r.output;
}

// These tests run start-up inside the test process, not through the binary, because they look at
// the state it leaves behind. The harness is a member so that this state outlives Start().
class StartUpTest : public ::testing::Test {
 protected:
  // Runs start-up in the folder until the interactive run waits for a key.
  void Start(const std::string& folder, const std::string& tail = "",
             std::map<std::string, std::string> env = {}) {
    // A new harness replaces the last one, so a test may call Start() several times without
    // settings from an earlier run carrying over. References obtained through tev() before the
    // call are no longer valid after it.
    harness = std::make_unique<testing::Harness>(folder, std::move(env));
    // No keys are scripted, so reaching the end of the script means that start-up got through to
    // the interactive run. Any early ending returns another value, and the output is then shown
    // with the failed check.
    EXPECT_EQ(harness->Run(tail), testing::kScriptFinished) << harness->output.str();
  }
  Tev& tev() { return harness->tev; }
  std::unique_ptr<testing::Harness> harness;
};

TEST_F(StartUpTest, ParameterFileInTheFolderWinsOverMaximus) {
  testing::ScratchFolder folder;
  BbsTree tree = SmallTree(folder);
  std::string root = tree.Write();
  // MAXIMUS names a file that does not exist, so the run could not get this far if the variable
  // were preferred.
  Start(root, "", {{"MAXIMUS", "/nowhere/max.prm"}});
  EXPECT_EQ(tev().paths.PrmPath, "MAX.PRM");
  EXPECT_EQ(tev().rec.LastRecord, 4);
}

TEST_F(StartUpTest, MaximusVariableIsUpperCasedAndStillFound) {
  testing::ScratchFolder folder;
  BbsTree tree = SmallTree(folder);
  tree.prm_name = "max.prm";
  // The run starts in another, empty folder, so these files can be reached only through their
  // drive paths, with TEV_DRIVE_C mapping C: to the tree.
  tree.user_file = "C:\\USER";
  tree.access_file = "C:\\ACCESS";
  tree.compression_config = "C:\\COMPRESS.CFG";
  std::string root = tree.Write();
  testing::ScratchFolder elsewhere;
  Start(elsewhere.Host(), "", {{"MAXIMUS", root + "/max.prm"}, {"TEV_DRIVE_C", root}});
  std::string upper = root + "/max.prm";
  // The expected path is upper-cased as a whole, folders included, although the file on disk is
  // max.prm. Finding it therefore takes a lookup that ignores case. The cast to unsigned char is
  // needed because toupper is undefined for negative values.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_EQ(tev().paths.PrmPath, upper);
  EXPECT_EQ(tev().rec.LastRecord, 4);
}

TEST_F(StartUpTest, UserFileInTheFolderWinsOverTheParameterFile) {
  testing::ScratchFolder folder;
  BbsTree tree = SmallTree(folder);
  tree.user_file = "DATA\\USERS";
  std::string root = tree.Write();
  // One valid record is enough for the local file to be accepted. If the parameter file's entry
  // were followed, the base would be DATA\USERS instead of USER.
  const UserRecord local = builder::SampleUser(0);
  testing::WriteBytes(root + "/USER.BBS",
                      testing::Bytes(local.image().begin(), local.image().end()));
  Start(root);
  EXPECT_EQ(tev().paths.UserFileBase, "USER");
}

TEST_F(StartUpTest, UserFileSwitchWithOrWithoutExtension) {
  testing::ScratchFolder folder;
  BbsTree tree = SmallTree(folder);
  std::string root = tree.Write();
  // In "/uuser" the first u is the switch and the rest is the name. Both spellings must end in the
  // same base and path, with .BBS added only where it is missing.
  for (std::string tail : {"/uUSER.BBS", "/uuser"}) {
    Start(root, tail);
    EXPECT_EQ(tev().paths.UserFileBase, "USER") << tail;
    EXPECT_EQ(tev().paths.UserFilePath, "USER.BBS") << tail;
  }
}

TEST_F(StartUpTest, GoToSwitchIsClamped) {
  testing::ScratchFolder folder;
  BbsTree tree = SmallTree(folder);
  std::string root = tree.Write();
  struct Case {
    std::string tail;
    int record;
  } cases[] = {{"/g0", 0}, {"/g1", 0}, {"/g3", 2}, {"/g999", 4}, {"/g-5", 0}};
  // The switch counts users from 1 and CurrentRecord from 0, so /g3 gives record 2. Values below 1
  // stop at record 0, and 999 stops at 4, the last of the five.
  for (const Case& c : cases) {
    Start(root, c.tail);
    EXPECT_EQ(tev().rec.CurrentRecord, c.record) << c.tail;
  }
}

TEST_F(StartUpTest, DefaultsWithoutConfigurationFile) {
  testing::ScratchFolder folder;
  BbsTree tree = SmallTree(folder);
  std::string root = tree.Write();
  Start(root);
  // The tree sets no configuration, so these values are the program's own defaults.
  EXPECT_EQ(tev().config.ColourScheme, kColor2);
  EXPECT_EQ(tev().config.DateFormat, DateOrder::kDayMonthYear);
  EXPECT_FALSE(tev().config.ShowPassword);
  EXPECT_EQ(tev().config.AlertChar, '\a');
  EXPECT_EQ(tev().paths.ConfigPath, tev().bbs.SystemPath + "TEV.CFG");
}

// The BBS's help text wins; the installed one stands in for a missing one.
TEST_F(StartUpTest, HelpFileOfTheBbsElseTheInstalledOne) {
  testing::ScratchFolder folder;
  testing::ScratchFolder installation;
  const std::string installed = installation.Host() + "/TEV.HLP";
  testing::WriteBytes(installed, "Installed help\r\n");
  enum class Found { kBbs, kInstalled, kNone };
  struct Case {
    std::string name;
    bool bbs_has_one, installed_exists;
    Found found;
  } cases[] = {
      {"the BBS's own", true, true, Found::kBbs},
      {"the installed one", false, true, Found::kInstalled},
      {"none: the system folder's name, for the message", false, false, Found::kNone},
  };
  for (const Case& c : cases) {
    BbsTree tree = SmallTree(folder);
    if (c.bbs_has_one) tree.help_lines = {"BBS help"};
    const std::string root = tree.Write();
    // The file is removed after Write(), which runs again for every case in the same folder. This
    // also clears what an earlier case left there.
    if (!c.bbs_has_one) std::filesystem::remove(root + "/TEV.HLP");
    // Start() cannot be used here, because it builds the harness and runs it in one step, and the
    // installed path has to be set in between.
    harness = std::make_unique<testing::Harness>(root);
    harness->tev.paths.InstalledHelpPath = c.installed_exists ? installed : root + "/NONE.HLP";
    EXPECT_EQ(harness->Run(""), testing::kScriptFinished) << c.name;
    const std::string& path = tev().paths.HelpPath;
    switch (c.found) {
      case Found::kBbs:
        // The BBS's own file is recognised by its text, which differs from the installed one, so
        // this check does not depend on how the path is spelled.
        EXPECT_EQ(tev().files.ReadLines(path), std::vector<std::string>{"BBS help"}) << c.name;
        break;
      case Found::kInstalled:
        EXPECT_EQ(path, installed) << c.name;
        break;
      case Found::kNone:
        EXPECT_EQ(path, tev().bbs.SystemPath + "TEV.HLP") << c.name;
        break;
    }
  }
}

TEST_F(StartUpTest, MonoSwitchOverridesTheConfiguredScheme) {
  testing::ScratchFolder folder;
  BbsTree tree = SmallTree(folder);
  std::array<std::uint8_t, config_offset::kSize> config{};
  // Scheme 1 differs from the default kColor2, so the first start proves that the configuration
  // was read. Only then does the second show that /b overrides it.
  config[config_offset::kColourScheme] = 1;
  config[config_offset::kAlert] = 7;
  tree.config = config;
  std::string root = tree.Write();
  Start(root);
  EXPECT_EQ(tev().config.ColourScheme, kColor1);
  Start(root, "/b");
  EXPECT_EQ(tev().config.ColourScheme, kMono);
}

TEST_F(StartUpTest, TagFolderIsPrefixedOnlyWhenRelative) {
  // A leading slash and a drive letter both count as absolute and keep the folder as given; only
  // the first case gets the system path in front. "Dats\" is added to all three, with a backslash
  // even after forward slashes.
  struct Case {
    std::string tag, expected;
  } cases[] = {{"OLR\\", "SYS\\OLR\\Dats\\"},
               {"/var/olr/", "/var/olr/Dats\\"},
               {"D:\\OLR\\", "D:\\OLR\\Dats\\"}};
  for (const Case& c : cases) {
    testing::ScratchFolder folder;
    BbsTree tree = SmallTree(folder);
    tree.system_path = "SYS\\";
    tree.tag_directory = c.tag;
    std::string root = tree.Write();
    fs::create_directories(root + "/SYS");
    Start(root);
    EXPECT_EQ(tev().paths.TagDataPath, c.expected);
  }
}

TEST_F(StartUpTest, RealParameterFileOfTheBbs) {
  testing::ScratchFolder folder;
  const std::string root = folder.Host();
  testing::CopyRealFiles(testing::kRealBbs, folder);
  testing::Bytes users;
  for (int n : {1, 2}) {
    UserRecord r = builder::SampleUser(n);
    // 23 units of 20 bytes are the 460-byte layout. Start-up looks for this value in record 0 and
    // refuses the file without it.
    r.setRecordLength20(23);
    users.insert(users.end(), r.image().begin(), r.image().end());
  }
  testing::WriteBytes(root + "/user.bbs", users);
  Start(root);
  // The parameter file names "./user": the same file, found first as USER.BBS
  // here, and spelled as it is on disk, so that the files made beside it take
  // its case.
  EXPECT_EQ(tev().paths.UserFileBase, "user");
  // The purge file's name is built from UserFileBase, so it shows that the lower case found on
  // disk carries over to files made beside it.
  EXPECT_EQ(PurgedUsersPath(tev().paths), "user.prg");
  EXPECT_EQ(tev().bbs.SystemPath, "./");
  EXPECT_EQ(tev().bbs.NewUserLevel, 20);
  EXPECT_EQ(tev().bbs.AccessClasses.size(), 12u);
  EXPECT_EQ(tev().bbs.SysopLevel, 100);
  EXPECT_EQ(tev().paths.TagDataPath, "./olr/Dats\\");
  EXPECT_EQ(tev().paths.AreaDataPath, "./marea");
  // Two users were written, so the last record, counted from 0, is 1.
  EXPECT_EQ(tev().rec.LastRecord, 1);
}

}  // namespace
}  // namespace tev
