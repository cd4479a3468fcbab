#pragma once
// Runs the whole program on a small BBS tree and types keys on the record
// screen of its second user, then reads back what landed in USER.BBS.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bbs_builder/bbs_tree.h"
#include "platform/keyboard.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/scratch_folder.h"
#include "support/screen_script.h"

namespace tev::testing {

inline const std::string kEnter = "\r", kEsc = "\x1B", kCtrlEnter = "\n";
inline const std::string kUp = ExtendedKey(scan::kUp), kDown = ExtendedKey(scan::kDown),
                         kLeft = ExtendedKey(scan::kLeft), kRight = ExtendedKey(scan::kRight);

class CommandRun {
 public:
  static constexpr std::ptrdiff_t kRecordStart = 460;  // the second record

  CommandRun() {
    tree.root = folder_.Host();
    for (int n = 0; n < 3; ++n) tree.users.push_back(builder::SampleUser(n));
  }

  // The record the keys work on; change it before Run.
  UserRecord& user() { return tree.users[1]; }

  void SetScheme(Scheme scheme) { Configuration()[0] = static_cast<std::uint8_t>(scheme); }
  // Key k = 1..32 ("1"-"8", "A"-"X"), NUL-padded to 20 bytes.
  void SetKeyLabel(int k, const std::string& label) {
    std::copy(label.begin(), label.end(), Configuration().begin() + 2 + 20 * (k - 1));
  }

  // Writes the tree, starts the program on the second record and presses
  // the keys; the program is left where the keys ran out.
  Harness& Run(const Keys& keys) {
    tree.Write();
    before_ = FileBytes(UserFile());
    harness_ = std::make_unique<Harness>(tree.root);
    Script(*harness_, keys);
    EXPECT_EQ(harness_->Run("/g2"), kScriptFinished) << harness_->output.str();
    return *harness_;
  }

  // The bytes of the user file that differ from before the run, by their
  // offset in the second record.
  std::map<std::ptrdiff_t, int> ChangedBytes() const {
    const std::string after = FileBytes(UserFile());
    EXPECT_EQ(after.size(), before_.size());
    std::map<std::ptrdiff_t, int> changed;
    for (std::size_t i = 0; i < std::min(after.size(), before_.size()); ++i) {
      if (after[i] == before_[i]) continue;
      changed[static_cast<std::ptrdiff_t>(i) - kRecordStart] = static_cast<unsigned char>(after[i]);
    }
    return changed;
  }

  builder::BbsTree tree;

 private:
  std::array<std::uint8_t, 2050>& Configuration() {
    if (!tree.config) {
      tree.config.emplace();
      tree.config->fill(0);
      (*tree.config)[0] = 2;  // Color2, the scheme without a configuration file
    }
    return *tree.config;
  }
  std::filesystem::path UserFile() const { return folder_.path() / "USER.BBS"; }

  ScratchFolder folder_;
  std::string before_;
  std::unique_ptr<Harness> harness_;
};

}  // namespace tev::testing
