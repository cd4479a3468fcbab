#pragma once
// One run of the whole program on a BBS folder, started and then driven key
// by key through its key loop, so that a test can change the files between
// keys as a BBS node or a second run of the program would.
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "screen/main_loop.h"
#include "screen/record_screen.h"
#include "startup/key_table.h"
#include "startup/start_up.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/program_test.h"
#include "support/screen_script.h"
#include "userfile/user_file.h"

namespace tev::testing {

class LiveRun {
 public:
  explicit LiveRun(const std::string& root, const std::string& tail = "/g3") : h(root) {
    h.display.on_show = [this](const Screen& screen) { shown_.push_back(screen); };
    StartUp(h.tev, {tail});
    StartInteractive(h.tev);
  }

  // Hands the keys to the loop one after another; true when they ran out
  // inside a box or command, which was then left where it stood.
  bool Keys(const testing::Keys& keys) {
    shown_.clear();
    Script(h, keys);
    return RunUntilKeysRunOut([&] {
      while (!h.keys.Empty()) HandleKey(h.tev, table_, h.console.ReadKey());
    });
  }

  // Whether a row of the screen held the text at any key read during the
  // last keys: a box that waited for one of them shows there.
  bool Showed(const std::string& text) const {
    for (const Screen& screen : shown_) {
      if (Holds(screen, text)) return true;
    }
    return false;
  }

  Harness h;

 private:
  static bool Holds(const Screen& screen, const std::string& text) {
    for (int row = 1; row <= kScreenRows; ++row) {
      if (ScreenText(screen, row, 1, kScreenColumns).find(text) != std::string::npos) return true;
    }
    return false;
  }

  KeyTable table_ = MainKeys();
  std::vector<Screen> shown_;
};

// The tree of ProgramTest (twelve users) written before each test, for runs
// that start on its third user.
class LiveRunTest : public ProgramTest {
 protected:
  static constexpr std::size_t kStartRecord = 2;  // "/g3"

  void SetUp() override {
    root = tree.Write();
    ASSERT_FALSE(root.empty());
  }
  // The record as the user file holds it now.
  UserRecord OnDisk(std::size_t n) const {
    const Bytes file = ReadBytes(UserFile());
    return UserRecord(RecordView(kDosLayout, std::span(file).subspan(n * 460, 460)));
  }
};

}  // namespace tev::testing
