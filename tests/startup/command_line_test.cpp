/*
 * Checks how a DOS-style command tail is cut into switches, and what the switches leave in the
 * program's state or in the run that is chosen. The functions that split the tail and spot a call
 * for help are tried alone; the fixture then feeds whole tails to ParseCommandLine through Parse,
 * which folds a normal return and two kinds of exception into one number. Settings land in h.tev
 * while the kind of run comes back in choice, so the tests read one or the other after parsing.
 */
#include "startup/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/failure.h"
#include "support/harness.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

using Arguments = std::vector<std::string>;

// A tail without a slash gives no arguments, but once there is a slash the text ahead of it
// becomes an argument too: "plain words" gives none, while "junk /u..." starts with JUNK. Blanks
// inside an argument stay, those at its end go.
TEST(SplitCommandTail, CutsAtEverySlashAndUpperCases) {
  struct Case {
    std::string tail;
    Arguments expected;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"plain words", {}},
      {"/p", {"/P"}},
      {"  /b /g12  ", {"/B", "/G12"}},
      {"junk /u c:\\max\\user.bbs /s1a", {"JUNK", "/U C:\\MAX\\USER.BBS", "/S1A"}},
      {"/a01 textfile.des", {"/A01 TEXTFILE.DES"}},
      {"/m/u", {"/M", "/U"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandTail(c.tail), c.expected) << c.tail;
}

// A bare question mark counts only when it is the whole tail, blanks aside, so "/b ?" is no call
// for help.
TEST(WantsUsage, QuestionMarkOrHelpSwitchAnywhere) {
  EXPECT_TRUE(WantsUsage("?"));
  EXPECT_TRUE(WantsUsage(" ? "));
  EXPECT_TRUE(WantsUsage("/b /h"));
  EXPECT_TRUE(WantsUsage("/?"));
  EXPECT_FALSE(WantsUsage("/b ?"));
  EXPECT_FALSE(WantsUsage(""));
}

class ParseCommandLineTest : public ::testing::Test {
 protected:
  testing::Harness h;
  RunChoice choice;
  // Returns -100 when parsing goes through, the errorlevel when the program ends, and 1000 plus
  // the failure's number for a failure exit. choice is assigned only on the first path and
  // otherwise keeps its earlier value.
  int Parse(const std::string& tail) {
    try {
      choice = ParseCommandLine(h.tev, tail);
      return -100;
    } catch (const ProgramEnd& end) {
      return end.errorlevel;
    } catch (const FailureExit& failure) {
      return 1000 + static_cast<int>(failure.failure);
    }
  }
};

TEST_F(ParseCommandLineTest, PathAndSettingSwitches) {
  EXPECT_EQ(Parse("/bc /cC:\\Max\\Tev.Cfg /mmax.prm /g12 /uC:\\Max\\User.Bbs"), -100);
  EXPECT_EQ(h.tev.config.ColourScheme, kMono);
  EXPECT_EQ(h.tev.paths.ConfigPath, "C:\\MAX\\TEV.CFG");
  EXPECT_EQ(h.tev.paths.PrmPath, "MAX.PRM");
  // /g counts from 1 and CurrentRecord from 0, so /g12 selects record 11.
  EXPECT_EQ(h.tev.rec.CurrentRecord, 11);
  EXPECT_EQ(h.tev.paths.UserFileBase, "C:\\MAX\\USER");
}

TEST_F(ParseCommandLineTest, UserFileWithAndWithoutExtensionAgree) {
  Parse("/uC:\\Max\\User");
  EXPECT_EQ(h.tev.paths.UserFileBase, "C:\\MAX\\USER");
}

// 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits; the number is held at INT32_MAX instead.
TEST_F(ParseCommandLineTest, HugeGoToNumbersDoNotWrap) {
  Parse("/g4294967297");
  EXPECT_EQ(h.tev.rec.CurrentRecord, INT32_MAX);
}

TEST_F(ParseCommandLineTest, LaterSwitchesOverrideEarlierOnes) {
  Parse("/g5 /g0");
  EXPECT_EQ(h.tev.rec.CurrentRecord, -1);
}

TEST_F(ParseCommandLineTest, SortSwitch) {
  struct Case {
    std::string tail;
    int primary, secondary;
    bool batch;
  } cases[] = {
      {"/s", 0, 0, false}, {"/sz", 0, 0, false}, {"/sla", 2, 3, true}, {"/s#", 12, 0, true}};
  for (const Case& c : cases) {
    // The sort keys live in the Tev object, so a shared one could carry a key from one row into
    // the next.
    testing::Harness fresh;
    const RunChoice sort_choice = ParseCommandLine(fresh.tev, c.tail);
    EXPECT_EQ(fresh.tev.rec.PrimarySortKey, c.primary) << c.tail;
    EXPECT_EQ(fresh.tev.rec.SecondarySortKey, c.secondary) << c.tail;
    EXPECT_EQ(sort_choice.BatchSort, c.batch) << c.tail;
  }
}

TEST_F(ParseCommandLineTest, LowerCasePurgeSwitch) {
  Parse("/p");
  EXPECT_TRUE(choice.BatchPurge);
}

TEST_F(ParseCommandLineTest, SixteenArgumentsEndThroughTheFailureExit) {
  std::string fifteen;
  for (int i = 0; i < 15; ++i) fifteen += " /b";
  EXPECT_EQ(Parse(fifteen), -100);
  EXPECT_EQ(Parse(fifteen + " /b"), 1000 + static_cast<int>(Failure::kTooManyArguments));
}

TEST_F(ParseCommandLineTest, UsageScreenEndsWithErrorlevelZero) {
  EXPECT_EQ(Parse("/?"), 0);
  const std::string out = h.output.str();
  EXPECT_NE(out.find(" Switch:   Purpose/Usage:"), std::string::npos);
  EXPECT_NE(out.find("           Example:  /uC:\\Max\\User.Bbs"), std::string::npos);
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
}

TEST_F(ParseCommandLineTest, DescriptionSwitchErrors) {
  EXPECT_EQ(Parse("/a"), 1);
  EXPECT_NE(h.output.str().find("  No file name passed!"), std::string::npos);
  EXPECT_EQ(Parse("/a01"), 1000 + static_cast<int>(Failure::kDescriptionSwitchWithoutBlank));
  EXPECT_EQ(Parse("/a01 missing.des"), 1);
  EXPECT_NE(h.output.str().find("  Error: \"MISSING.DES\" not found!"), std::string::npos);
}

// The node is written in hexadecimal with at least two digits: 12 gives 0C, 4096 gives 1000. Zero
// and negative nodes fall back to LASTUSER.BBS. Unlike /g, a huge number wraps, so 4294967297 is
// node 1. In "1x5" the digits join to 15, hence 0F.
TEST(DescriptionSwitch, NodeNumberNamesTheLastUserFile) {
  testing::ScratchFolder folder;
  folder.Write("textfile.des", "");
  struct Case {
    std::string node, file;
  } cases[] = {{"01", "LASTUS01.BBS"},
               {"1", "LASTUS01.BBS"},
               {"0", "LASTUSER.BBS"},
               {"12", "LASTUS0C.BBS"},
               {"10", "LASTUS0A.BBS"},
               {"255", "LASTUSFF.BBS"},
               {"-2", "LASTUSER.BBS"},
               {"4096", "LASTUS1000.BBS"},
               // The digits count once the number before the first other
               // character is above 0.
               {"1x5", "LASTUS0F.BBS"},
               {"x5", "LASTUSER.BBS"},
               {"4294967297", "LASTUS01.BBS"}};
  for (const Case& c : cases) {
    testing::Harness h(folder.Host());
    const RunChoice described = ParseCommandLine(h.tev, "/a" + c.node + "  TextFile.Des ");
    EXPECT_TRUE(described.DescribeLastUser);
    EXPECT_EQ(described.LastUserFileName, c.file) << c.node;
    EXPECT_EQ(described.DescriptionSource, "TEXTFILE.DES");
  }
}

}  // namespace
}  // namespace tev
