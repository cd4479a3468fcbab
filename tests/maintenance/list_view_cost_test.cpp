// What the terminal is sent when PgDn fills the user list of 65,000 users
// anew, against a full redraw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "bbs_builder/bbs_tree.h"
#include "support/bench_line.h"
#include "support/scratch_folder.h"
#include "support/terminal_bytes.h"

namespace tev {
namespace {

TEST(ListViewCost, PgDnOn65000UsersSendsLessThanAFullRedraw) {
  testing::ScratchFolder folder;
  builder::BbsTree tree;
  tree.root = folder.Host();
  for (int n = 0; n < 65000; ++n) tree.users.push_back(builder::SampleUser(n));
  const std::string root = tree.Write();
  ASSERT_FALSE(root.empty());
  // What was sent before each key was read.
  const std::vector<std::uint64_t> sent =
      testing::TerminalBytesBeforeEachKey(root, [](ScriptedKeyboard& keys) {
        keys.Type("i");
        keys.Press(ExtendedKey(scan::kPgDn));  // to the last row
        keys.Press(ExtendedKey(scan::kPgDn));  // the next 19 users
        keys.Press(ExtendedKey(scan::kPgDn));  // to the last row
        keys.Press(ExtendedKey(scan::kPgDn));  // the next 19 users
      });
  ASSERT_EQ(sent.size(), 6u);
  const std::uint64_t full = sent[0];
  const std::uint64_t opening = sent[1] - sent[0];
  const std::uint64_t to_last_row = sent[2] - sent[1];
  const std::uint64_t page = std::max(sent[3] - sent[2], sent[5] - sent[4]);
  std::printf(
      "full redraw: %llu bytes; the list opened: %llu; PgDn to the last row: %llu; PgDn to the "
      "next users: %llu\n",
      static_cast<unsigned long long>(full), static_cast<unsigned long long>(opening),
      static_cast<unsigned long long>(to_last_row), static_cast<unsigned long long>(page));
  testing::PrintBench(
      {"list_pgdn", "bytes", static_cast<double>(page), "full_redraw", static_cast<double>(full)});
  EXPECT_LT(page, full);
}

}  // namespace
}  // namespace tev
