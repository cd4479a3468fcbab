// How a run ends: the failure exit's report and unexpected failures.
#include "startup/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bbs_builder/bbs_tree.h"
#include "support/harness.h"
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

}  // namespace
}  // namespace tev
