// How a run ends: the failure exit's report and unexpected failures.
#include "startup/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bbs_builder/bbs_tree.h"
#include "cli/banner.h"
#include "platform/cp437.h"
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

// -q leaves out the banner and the progress lines of the batch runs; what
// the purge did stays on standard output, and an end with an error goes to
// standard error.
TEST(RunBinary, QuietRunsPrintNoBannerOrProgress) {
  auto write_tree = [](const std::string& folder, std::vector<int> active_nodes) {
    builder::BbsTree tree;
    tree.root = folder;
    for (int n = 0; n < 3; ++n) tree.users.push_back(builder::SampleUser(n));
    tree.users[1].setRecordState(kStateDeleted);
    tree.active_nodes = std::move(active_nodes);
    return tree.Write();
  };
  const std::string banner = Cp437ToUtf8(BannerLines()[0]);
  struct Case {
    std::vector<std::string> arguments;
    bool busy;  // a node on line
    int errorlevel;
    std::vector<std::string> output, errors, left_out;
  } cases[] = {
      {{"--purge"},
       false,
       0,
       {banner, " Purging last read pointers...", " Finished purging!"},
       {},
       {}},
      {{"-q", "--purge"},
       false,
       0,
       {" Purging:", " Finished purging!  Purged 1 user(s)."},
       {},
       {banner, " Purging last read pointers...", " Deleting MTAG files..."}},
      {{"--sort", "L"}, false, 0, {banner, "  Sorting USER.BBS file.", "  Finished!"}, {}, {}},
      {{"-q", "--sort", "L"},
       false,
       0,
       {},
       {},
       {banner, "  Sorting", "  Saving sorted", "  Finished!"}},
      {{"-q", "-s", "L"}, true, 2, {}, {"Active File Found!"}, {banner}},
  };
  for (const Case& c : cases) {
    const std::string what = ::testing::PrintToString(c.arguments);
    testing::ScratchFolder folder;
    const std::string root =
        write_tree(folder.Host(), c.busy ? std::vector<int>{1} : std::vector<int>{});
    const auto r = testing::RunTevBinary(root, c.arguments);
    EXPECT_EQ(r.errorlevel, c.errorlevel) << what << r.output;
    for (const std::string& line : c.output) {
      EXPECT_NE(r.standard_output.find(line), std::string::npos) << what << " " << line;
    }
    for (const std::string& line : c.errors) {
      EXPECT_NE(r.errors.find(line), std::string::npos) << what << " " << line;
    }
    for (const std::string& line : c.left_out) {
      EXPECT_EQ(r.output.find(line), std::string::npos) << what << " " << line;
    }
    if (c.output.empty()) {
      EXPECT_EQ(r.standard_output, "") << what;
    }
  }
}

}  // namespace
}  // namespace tev
