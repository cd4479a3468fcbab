// What the terminal is sent when the operator moves to the next record,
// against a full redraw, on the demo BBS.
#include <gtest/gtest.h>

#include <cstdio>

#include "bbs_builder/bbs_tree.h"
#include "support/bench_line.h"
#include "support/scratch_folder.h"
#include "support/terminal_bytes.h"

namespace tev {
namespace {

TEST(RecordMoveCost, OneDownKeySendsFarLessThanAFullRedraw) {
  testing::ScratchFolder folder;
  std::string root = builder::DemoTree(folder.Host()).Write();
  ASSERT_FALSE(root.empty());
  // Reads before each key: the first shows the whole screen, the second
  // the first move, the third the second move.
  const std::vector<std::uint64_t> sent =
      testing::TerminalBytesBeforeEachKey(root, [](ScriptedKeyboard& keys) {
        keys.Press(ExtendedKey(scan::kDown));
        keys.Press(ExtendedKey(scan::kDown));
      });
  ASSERT_EQ(sent.size(), 3u);
  const std::uint64_t full = sent[0];
  const std::uint64_t move = sent[2] - sent[1];
  std::printf("full redraw: %llu bytes, one record move: %llu bytes\n",
              static_cast<unsigned long long>(full), static_cast<unsigned long long>(move));
  testing::PrintBench({"record_move", "bytes", static_cast<double>(move), "full_redraw",
                       static_cast<double>(full)});
  EXPECT_LT(move * 4, full);
}

}  // namespace
}  // namespace tev
