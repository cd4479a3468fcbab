// The program as `cmake --install` lays it out under a prefix of the test's
// own: F1 on a BBS without a help text shows the one installed beside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "bbs_builder/bbs_tree.h"
#include "e2e/tmux_session.h"
#include "support/bytes.h"
#include "support/scratch_folder.h"
#include "support/shell_command.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using testing::ShellQuoted;
using testing::TmuxSession;

TEST(InstalledProgram, FindsTheHelpTextInstalledUnderItsPrefix) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  testing::ScratchFolder prefix;
  const std::string build = fs::path(TEV_BINARY).parent_path().string();
  const auto install = testing::RunShell("cmake --install " + ShellQuoted(build) + " --prefix " +
                                         ShellQuoted(prefix.Host()));
  ASSERT_EQ(install.status, 0) << install.output;
  // A line no other help text holds, to tell this one from any other.
  const fs::path help = prefix / "share/tev/TEV.HLP";
  ASSERT_TRUE(fs::exists(help)) << install.output;
  testing::WriteBytes(help, "The help text installed under the test's prefix\r\n");

  testing::ScratchFolder bbs;
  builder::BbsTree tree;
  tree.root = bbs.Host();
  for (int n = 0; n < 3; ++n) tree.users.push_back(builder::SampleUser(n));
  const std::string root = tree.Write();
  fs::remove(root + "/TEV.HLP");

  TmuxSession tmux(root, "", 80, 25, {}, prefix.Host("bin/tev"));
  ASSERT_TRUE(tmux.WaitFor("Tevaros User Editor")) << ::testing::PrintToString(tmux.Lines());
  tmux.SendKeys("F1");
  EXPECT_TRUE(tmux.WaitFor("The help text installed under the test's prefix"))
      << ::testing::PrintToString(tmux.Lines());
  tmux.SendKeys("Escape C-c");
  EXPECT_TRUE(tmux.WaitUntilDead());
}

}  // namespace
}  // namespace tev
