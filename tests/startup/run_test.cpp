// How a run ends: the failure exit's report and unexpected failures.
#include "startup/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bbs_builder/bbs_tree.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/run_binary.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

TEST(FailureExit, ReportsInLightRedEvenBeforeTheSchemeIsKnown) {
  testing::ScratchFolder folder;
  builder::BbsTree tree;
  tree.root = folder.Host();
  tree.users.push_back(builder::SampleUser(0));
  std::string root = tree.Write();
  {
    // A heap beyond the end of the file fails while the parameter file is
    // read, long before the colour scheme is known.
    std::fstream prm(root + "/MAX.PRM", std::ios::in | std::ios::out | std::ios::binary);
    prm.seekp(2);
    prm.write("\xff\x7f", 2);
  }
  testing::Harness h(root);
  std::ostringstream text;
  LineOutput terminal(text, true);
  Tev tev(h.console, h.files, terminal);
  bool put_away = false;
  EXPECT_EQ(RunToErrorlevel(tev, {}, [&] { put_away = true; }), 1);
  EXPECT_TRUE(put_away);
  EXPECT_NE(text.str().find("\x1b[1;31m  Exiting with errorlevel 1, error code = D011."),
            std::string::npos)
      << text.str();
}

// The exit status is the errorlevel on every way out, and what is printed to
// a pipe holds no escape code: a cron job mails plain text.
TEST(RunBinary, ExitStatusIsTheErrorlevelAndPipedOutputIsPlain) {
  testing::ScratchFolder folder;
  builder::BbsTree tree;
  tree.root = folder.Host();
  for (int n = 0; n < 3; ++n) tree.users.push_back(builder::SampleUser(n));
  tree.users[1].setRecordState(kStateDeleted);
  const std::string root = tree.Write();
  testing::WriteBytes(root + "/Empty.bbs", "");
  testing::ScratchFolder elsewhere;
  struct Case {
    std::string folder;
    std::vector<std::string> arguments;
    int errorlevel;
    std::string says = "";  // a line of the output
  } cases[] = {
      {root, {"--help"}, 0},
      {root, {"--version"}, 0},
      {root, {"/h"}, 0},
      {root, {"-p"}, 0, " Finished purging!  Purged 1 user(s)."},
      {root, {"/p"}, 0, " No users to purge..."},  // the deleted user is gone
      {root, {"--sort", "L"}, 0, "  Finished!"},
      {root, {"/sl"}, 0, "  Saving sorted USER.BBS file."},
      {root, {"--frob"}, 4},
      {root, {"-m", "nothere.prm"}, 1},
      {root, {"-u", "Empty.bbs"}, 1},
      {root, {"-u", "Nobody"}, 0},
      {elsewhere.Host(), {}, 0},
  };
  for (const Case& c : cases) {
    const std::string what = ::testing::PrintToString(c.arguments);
    auto r = testing::RunTevBinary(c.folder, c.arguments);
    EXPECT_EQ(r.errorlevel, c.errorlevel) << what << r.output;
    EXPECT_NE(r.output, "") << what;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << what << r.output;
    EXPECT_EQ(r.output.find('\x1b'), std::string::npos) << what << r.output;
  }
}

}  // namespace
}  // namespace tev
