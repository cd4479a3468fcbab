#pragma once
// The one fixture of the commands driven through the whole program: a BBS
// tree of a few users and a TEV.CFG, keys from start-up on the second user,
// then the screen and the bytes of USER.BBS.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bbs_builder/bbs_tree.h"
#include "platform/keyboard.h"
#include "screen/main_loop.h"
#include "startup/key_table.h"
#include "state/config.h"
#include "state/palette.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/key_names.h"
#include "support/scratch_folder.h"
#include "support/screen_script.h"

namespace tev::testing {

// The clock of every run.
inline constexpr DateTime kNow{2026, 3, 14, 9, 26, 52, 0};

// What TEV.CFG holds; every other byte is 0.
struct Settings {
  Scheme scheme = kColor2;
  int date_format = 0;
  bool show_password = false;
  std::map<int, std::string> key_labels = {};  // key 1..32 ("1"-"8", "A"-"X")
};

class CommandTest : public ::testing::Test {
 protected:
  // The offset of the record under test in the user file.
  static constexpr std::ptrdiff_t kRecordStart = 460;

  // Writes the users with a configuration of the settings, written where the
  // program's configuration record holds them; the run starts on record 2
  // (zero-based 1) of the file.
  void WriteTree(const std::vector<UserRecord>& users, Settings settings = {}) {
    builder::BbsTree tree;
    tree.root = folders_.emplace_back(std::make_unique<ScratchFolder>())->Host();
    tree.users = users;
    Config config;
    config.record[config_offset::kColourScheme] = static_cast<std::uint8_t>(settings.scheme);
    config.record[config_offset::kDateFormat] = static_cast<std::uint8_t>(settings.date_format);
    config.record[config_offset::kShowPassword] = settings.show_password ? 1 : 0;
    for (const auto& [key, label] : settings.key_labels) config.SetKeyLabel(key, label);
    tree.config = config.record;
    root = tree.Write();
    ASSERT_FALSE(root.empty());
    user_file = root + "/USER.BBS";
    before = testing::FileBytes(user_file);
  }

  // Three users with the one under test in the middle.
  void WriteTree(const UserRecord& user = builder::SampleUser(1), Settings settings = {}) {
    WriteTree({builder::SampleUser(0), user, builder::SampleUser(2)}, settings);
  }

  // Starts the program on the tree last written and presses the keys; the
  // program is left where the keys ran out. Every run's harness lasts as
  // long as the test, h the last one.
  Harness& Run(const Keys& keys) {
    h = runs_.emplace_back(std::make_unique<Harness>(root)).get();
    h->clock.Set(kNow);
    Script(*h, keys);
    EXPECT_EQ(h->Run("/g2"), kScriptFinished) << h->output.str();
    return *h;
  }

  std::string FileBytes() const { return testing::FileBytes(user_file); }

  // The bytes of the user file that differ from before the runs, by their
  // offset in the record under test.
  std::map<std::ptrdiff_t, int> ChangedBytes() const {
    const std::string after = FileBytes();
    EXPECT_EQ(after.size(), before.size());
    std::map<std::ptrdiff_t, int> changed;
    for (std::size_t i = 0; i < std::min(after.size(), before.size()); ++i) {
      if (after[i] == before[i]) continue;
      changed[static_cast<std::ptrdiff_t>(i) - kRecordStart] = static_cast<unsigned char>(after[i]);
    }
    return changed;
  }

  // The file as it was before the run, with record 2 holding the record.
  std::string BeforeWith(const UserRecord& record) const {
    std::string expected = before;
    expected.replace(kDosLayout.recordSize, kDosLayout.recordSize,
                     reinterpret_cast<const char*>(record.image().data()), kDosLayout.recordSize);
    return expected;
  }

  // The loop's next key after a command: writes a changed record back.
  std::string WrittenBack() {
    HandleKey(h->tev, MainKeys(), kWriteBack);
    return FileBytes();
  }

  // The colours a cell should have, by what it shows.
  enum class Role { kLabel, kHighlight, kHot, kMenu, kMenuOnScreen, kShadow, kPlain };
  void ExpectColours(int row, int column, Role role) const {
    const Palette& p = h->tev.palette;
    const Scheme scheme = h->tev.config.ColourScheme.value();
    std::pair<int, int> expected;
    switch (role) {
      case Role::kLabel:
        expected = {p.LabelText, p.BackScreen};
        break;
      case Role::kHighlight:
        expected = {scheme == kMono ? 0 : p[15], p.BackInput};
        break;
      case Role::kHot:
        expected = {p[9], p.BackMenu};
        break;
      case Role::kMenu:
        expected = {p.MenuText, p.BackMenu};
        break;
      case Role::kMenuOnScreen:
        expected = {p.MenuText, p.BackScreen};
        break;
      case Role::kShadow:
        expected = {p[8], p.BackScreen};
        break;
      case Role::kPlain:
        expected = scheme == kColor2 ? std::pair{p[14], 0} : std::pair{p[15], p.BackScreen};
        break;
    }
    EXPECT_EQ(std::pair(h->Foreground(row, column), h->Background(row, column)), expected)
        << "row " << row << ", column " << column << ", scheme " << static_cast<int>(scheme);
  }

  std::string root, user_file, before;
  Harness* h = nullptr;

 private:
  // A fresh folder for every tree a test writes.
  std::vector<std::unique_ptr<ScratchFolder>> folders_;
  std::vector<std::unique_ptr<Harness>> runs_;
};

// The text typed into a user record's text field when it is stored.
inline std::string NulPadded(const std::string& text, std::size_t width) {
  std::string field = text;
  field.resize(width, '\0');
  return field;
}

}  // namespace tev::testing
