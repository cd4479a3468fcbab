#pragma once
// The whole program on a small BBS tree whose users' levels and keys are
// known, opened on the global access/keys screen of the Global menu.
#include <string>
#include <vector>

#include "menus/menu_fixture.h"
#include "platform/cp437.h"
#include "support/bytes.h"
#include "support/key_names.h"

namespace tev::testing {

struct KnownUser {
  std::uint16_t level;
  std::uint32_t keys;
};

class GlobalKeysTest : public MenuTest {
 protected:
  explicit GlobalKeysTest(Scheme scheme = kColor2) : MenuTest(scheme) {}

  // Users of Normal (30), Limited (20), Worthy (40) and Sysop (100); user 0
  // is shown first.
  std::vector<KnownUser> users = {{30, 0x00000004}, {20, 0x00000004}, {30, 0xFFFFFFFF},
                                  {40, 0x00000000}, {30, 0x00000100}, {100, 0x00000004}};
  // Classes beyond the twelve of the standard tree.
  std::vector<builder::ClassDefinition> more_classes;

  void Adjust(builder::BbsTree& tree) override {
    tree.users.clear();
    for (std::size_t n = 0; n < users.size(); ++n) {
      UserRecord user = builder::SampleUser(static_cast<int>(n));
      user.setAccessLevel(users[n].level);
      user.setKeys(users[n].keys);
      tree.users.push_back(user);
    }
    tree.classes.insert(tree.classes.end(), more_classes.begin(), more_classes.end());
  }

  // Every Set flag NO and every key left as it is, in the file too.
  void SetUp() override {
    MenuTest::SetUp();
    Bytes config = ConfigBytes();
    for (std::size_t i = 0; i < 49; ++i) PutWord(config, config_offset::kAccessSet + 2 * i, 0);
    for (std::size_t k = 0; k < 32; ++k) PutWord(config, config_offset::kKeyStates + 2 * k, 0);
    WriteBytes(root() + "/TEV.CFG", config);
    config_before = config;
    user_file_before = UserFileBytes();
  }

  // Opens the bar, the Global menu and the screen before the keys.
  int RunInScreen(Keys keys) {
    keys.insert(keys.begin(), {kEsc, "g", "k"});
    return Run(keys);
  }

  Bytes UserFileBytes() const { return ReadBytes(root() + "/USER.BBS"); }
  // The user file as it was, but for the keys of the users given.
  Bytes UserFileWithKeys(const std::vector<std::pair<std::size_t, std::uint32_t>>& keys) const {
    Bytes bytes = user_file_before;
    for (const auto& [n, value] : keys) {
      PutLong(bytes, n * kDosLayout.recordSize + kDosLayout[UserField::keys].offset, value);
    }
    return bytes;
  }

  // The cells as UTF-8 glyphs.
  std::string Glyphs(int row, int column, int width) const {
    return Cp437ToUtf8(h->Text(row, column, width));
  }
  // The Set flags of the twelve class rows, "Y" or "N" each.
  std::string SetColumn() const {
    std::string flags;
    for (int row = 10; row <= 21; ++row) flags += h->Text(row, 19, 1);
    return flags;
  }
  // The class row drawn as the current one, or 0.
  int CurrentClassRow() const {
    for (int row = 10; row <= 21; ++row) {
      if (h->Background(row, 7) == h->tev.palette.BackInput) return row;
    }
    return 0;
  }

  Bytes user_file_before;
};

}  // namespace tev::testing
