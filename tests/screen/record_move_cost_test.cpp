// What the terminal is sent when the operator moves to the next record,
// against a full redraw, on the demo BBS.
#include <gtest/gtest.h>

#include <cstdio>

#include "bbs_builder/bbs_tree.h"
#include "platform/terminal_display.h"
#include "startup/run.h"
#include "support/pty.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

TEST(RecordMoveCost, OneDownKeySendsFarLessThanAFullRedraw) {
  testing::ScratchFolder folder;
  std::string root = builder::DemoTree(folder.Host()).Write();
  ASSERT_FALSE(root.empty());
  testing::Pty pty(25, 80);
  TerminalDisplay display(pty.Terminal(), pty.Terminal(), "xterm-256color");
  FakeClock clock;
  ScriptedKeyboard keys(clock);
  keys.Press(ExtendedKey(scan::kDown));
  keys.Press(ExtendedKey(scan::kDown));
  Files files(DosNames([](const std::string&) { return std::nullopt; }, root));
  std::ostringstream output;
  LineOutput out(output, false);

  // Reads before each key: the first shows the whole screen, the second
  // the first move, the third the second move.
  std::vector<std::uint64_t> sent;
  struct CountingKeys : Keyboard {
    Keyboard& inner;
    TerminalDisplay& display;
    std::vector<std::uint64_t>& sent;
    CountingKeys(Keyboard& k, TerminalDisplay& d, std::vector<std::uint64_t>& s)
        : inner(k), display(d), sent(s) {}
    std::string NextKey(int wait_ms) override {
      sent.push_back(display.BytesWritten());
      return inner.NextKey(wait_ms);
    }
  } counting(keys, display, sent);
  Console console(display, counting, clock);
  Tev tev(console, files, out);
  try {
    RunTev(tev, {});
  } catch (const ScriptFinished&) {
  }
  display.Close();
  ASSERT_EQ(sent.size(), 3u);
  const std::uint64_t full = sent[0];
  const std::uint64_t move = sent[2] - sent[1];
  std::printf("full redraw: %llu bytes, one record move: %llu bytes\n",
              static_cast<unsigned long long>(full), static_cast<unsigned long long>(move));
  EXPECT_LT(move * 4, full);
}

}  // namespace
}  // namespace tev
