#pragma once
// A small BBS tree and the whole program run over it with scripted keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "bbs_builder/bbs_tree.h"
#include "platform/keyboard.h"
#include "screen/main_loop.h"
#include "screen/record_screen.h"
#include "startup/start_up.h"
#include "support/bytes.h"
#include "support/golden_screen.h"
#include "support/harness.h"
#include "support/scratch_folder.h"
#include "userfile/user_file.h"

namespace tev::testing {

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    tree.root = folder.Host();
    for (int n = 0; n < 12; ++n) tree.users.push_back(builder::SampleUser(n));
  }

  // Writes the tree (once), starts the program with the tail and runs the
  // keys until they run out.
  Harness& Run(const std::function<void(ScriptedKeyboard&)>& keys, const std::string& tail = "") {
    if (root.empty()) root = tree.Write();
    h = RunWithKeys(root, keys, tail);
    return *h;
  }

  // Starts the program as it starts (start-up, then StartInteractive)
  // without entering the key loop, so that a test can set up state no key
  // reaches and then hand keys to the loop itself.
  Tev& StartUpOnly(const std::string& tail = "") {
    if (root.empty()) root = tree.Write();
    h = std::make_unique<Harness>(root);
    StartUp(h->tev, {tail});
    StartInteractive(h->tev);
    return h->tev;
  }

  // The cells of the screen: the text grid, then the attributes.
  std::string ScreenGrids() const { return TextGrid(h->screen()) + AttributeGrid(h->screen()); }
  // The screen of a start-up without keys.
  std::string StartScreen(const std::string& tail = "") {
    Run([](ScriptedKeyboard&) {}, tail);
    return ScreenGrids();
  }

  std::string UserFile() const { return root + "/USER.BBS"; }
  // The shown record number of the title row, one-based.
  int ShownRecord() const { return std::stoi(h->Text(2, 63, 5)); }

  ScratchFolder folder;
  builder::BbsTree tree;
  std::string root;
  std::unique_ptr<Harness> h;
};

}  // namespace tev::testing
