#pragma once
// The whole program on a small BBS tree with a configuration file whose
// every byte is known, for the tests of the menus.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "bbs_builder/bbs_tree.h"
#include "platform/keyboard.h"
#include "screen/record_screen.h"
#include "state/config.h"
#include "support/bytes.h"
#include "support/golden_screen.h"
#include "support/harness.h"
#include "support/key_names.h"
#include "support/scratch_folder.h"
#include "support/screen_script.h"

namespace tev::testing {

// A configuration of noise in every byte the program does not own, key
// labels "Label 1" ... "Label X", a log file name, primary direction
// ascending, secondary descending, sound on, password hidden.
inline std::array<std::uint8_t, config_offset::kSize> FixtureConfig(Scheme scheme) {
  namespace off = config_offset;
  Config config;
  std::array<std::uint8_t, off::kSize>& record = config.record;
  std::mt19937 random(1427);
  for (auto& b : record) b = static_cast<std::uint8_t>(random() & 0xFF);
  record[off::kColourScheme] = static_cast<std::uint8_t>(scheme);
  record[off::kDateFormat] = 0;
  record[off::kAlert] = 7;
  record[off::kShowPassword] = 0;
  for (int k = 1; k <= 32; ++k) {
    config.SetKeyLabel(k, std::string("Label ") + static_cast<char>(k <= 8 ? k + 48 : k + 56));
  }
  const std::string log = "C:\\MAX\\TEV.LOG";
  for (std::size_t i = 0; i < 52; ++i) {
    record[off::kLogFileName + i] = i < log.size() ? static_cast<std::uint8_t>(log[i]) : 0;
  }
  record[off::kPrimaryDirection] = 0;
  record[off::kSecondaryDirection] = 1;
  // The class levels are stored again at every start: the tree's own.
  const auto classes = builder::StandardClasses();
  for (std::size_t i = 0; i < classes.size(); ++i) {
    record[off::kClassLevels + 2 * i] = static_cast<std::uint8_t>(classes[i].level & 0xFF);
    record[off::kClassLevels + 2 * i + 1] = static_cast<std::uint8_t>(classes[i].level >> 8);
  }
  record[off::kLastClassIndex] = static_cast<std::uint8_t>(classes.size() - 1);
  record[off::kLastClassIndex + 1] = 0;
  return record;
}

class MenuTest : public ::testing::Test {
 protected:
  explicit MenuTest(Scheme scheme = kColor2) : scheme_(scheme) {}

  void SetUp() override {
    builder::BbsTree tree;
    tree.root = folder_.Host();
    for (int n = 0; n < 4; ++n) tree.users.push_back(builder::SampleUser(n));
    Adjust(tree);
    tree.config = FixtureConfig(scheme_);
    ASSERT_EQ(tree.Write(), folder_.Host());
    config_before = ConfigBytes();
  }

  // A test may change the tree before it is written.
  virtual void Adjust(builder::BbsTree&) {}

  // Starts the program and types the keys; the errorlevel, or
  // kScriptFinished when the keys ran out with the program still running.
  int Run(const Keys& keys, const std::string& tail = "") {
    h = std::make_unique<Harness>(folder_.Host());
    Script(*h, keys);
    return h->Run(tail);
  }

  Bytes ConfigBytes() const { return ReadBytes(folder_ / "TEV.CFG"); }
  std::string root() const { return folder_.Host(); }

  // The title selected on the bar (its background is BackInput), or 0.
  int SelectedTitle() const {
    for (int column : {6, 19, 41, 53, 67}) {
      if (h->Background(3, column + 2) == h->tev.palette.BackInput) return column;
    }
    return 0;
  }

  // The record screen as a fresh start draws it in the state now.
  void ExpectWholeRecordScreen() {
    const std::string text = TextGrid(h->screen()), attributes = AttributeGrid(h->screen());
    DrawWholeRecordScreen(h->tev);
    EXPECT_EQ(text, TextGrid(h->screen()));
    EXPECT_EQ(attributes, AttributeGrid(h->screen()));
  }

  Bytes config_before;
  std::unique_ptr<Harness> h;

 private:
  Scheme scheme_;
  ScratchFolder folder_;
};

}  // namespace tev::testing
