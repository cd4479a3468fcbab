#pragma once
// The field commands driven through the whole program: a BBS tree of a few
// users, keys from start-up on, then the screen and the bytes of USER.BBS.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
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
#include "support/scratch_folder.h"
#include "support/screen_script.h"

namespace tev::testing {

inline const std::string kEnter = "\r", kEsc = "\x1B", kLeft = ExtendedKey(scan::kLeft),
                         kRight = ExtendedKey(scan::kRight), kUp = ExtendedKey(scan::kUp),
                         kDown = ExtendedKey(scan::kDown), kCtrlEnd = ExtendedKey(scan::kCtrlEnd);
// F2 means nothing to the key loop but writes a changed record back.
inline const std::string kWriteBack = ExtendedKey(60);

// The clock of every run.
inline constexpr DateTime kNow{2026, 3, 14, 9, 26, 52, 0};

struct Settings {
  Scheme scheme = kColor2;
  int date_format = 0;
  bool show_password = false;
};

class CommandTest : public ::testing::Test {
 protected:
  // Writes the users with a configuration of the settings; the run starts
  // on record 2 (zero-based 1) of the file.
  void WriteTree(const std::vector<UserRecord>& users, Settings settings = {}) {
    builder::BbsTree tree;
    tree.root = folders_.emplace_back(std::make_unique<ScratchFolder>())->Host();
    tree.users = users;
    std::array<std::uint8_t, config_offset::kSize> config{};
    config[config_offset::kColourScheme] = static_cast<std::uint8_t>(settings.scheme);
    config[config_offset::kDateFormat] = static_cast<std::uint8_t>(settings.date_format);
    config[config_offset::kShowPassword] = settings.show_password ? 1 : 0;
    tree.config = config;
    root = tree.Write();
    ASSERT_FALSE(root.empty());
    user_file = root + "/USER.BBS";
    before = testing::FileBytes(user_file);
  }

  // Three users with the one under test in the middle.
  void WriteTree(const UserRecord& user, Settings settings = {}) {
    WriteTree({builder::SampleUser(0), user, builder::SampleUser(2)}, settings);
  }

  Harness& Run(const Keys& keys) {
    h = std::make_unique<Harness>(root);
    h->clock.Set(kNow);
    Script(*h, keys);
    EXPECT_EQ(h->Run("/g2"), kScriptFinished) << h->output.str();
    return *h;
  }

  std::string FileBytes() const { return testing::FileBytes(user_file); }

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
  std::unique_ptr<Harness> h;

 private:
  // A fresh folder for every tree a test writes.
  std::vector<std::unique_ptr<ScratchFolder>> folders_;
};

// The text typed into a user record's text field when it is stored.
inline std::string NulPadded(const std::string& text, std::size_t width) {
  std::string field = text;
  field.resize(width, '\0');
  return field;
}

}  // namespace tev::testing
