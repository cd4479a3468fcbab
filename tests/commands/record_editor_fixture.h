#pragma once
// The full-record editor through the whole program: a BBS of three users
// with a 500-byte record stride, started on the second user, so that a write
// to the wrong place or beyond the 460-byte image shows in the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "bbs_builder/bbs_tree.h"
#include "state/config.h"
#include "support/bytes.h"
#include "support/key_names.h"
#include "support/scratch_folder.h"
#include "support/screen_script.h"

namespace tev::testing {

// Empty for a missing file or a folder.
// Equal user files; otherwise the first differing byte by record and offset.
inline ::testing::AssertionResult SameUserFile(const std::string& actual,
                                               const std::string& expected, std::size_t stride) {
  const std::size_t n = std::min(actual.size(), expected.size());
  const std::size_t at = static_cast<std::size_t>(
      std::mismatch(actual.begin(), actual.begin() + static_cast<std::ptrdiff_t>(n),
                    expected.begin())
          .first -
      actual.begin());
  if (at == n && actual.size() == expected.size()) return ::testing::AssertionSuccess();
  if (at == n) {
    return ::testing::AssertionFailure()
           << "length " << actual.size() << ", expected " << expected.size();
  }
  return ::testing::AssertionFailure()
         << "record " << at / stride << " offset " << at % stride << " holds "
         << int{static_cast<std::uint8_t>(actual[at])} << ", expected "
         << int{static_cast<std::uint8_t>(expected[at])};
}

class RecordEditorTest : public ::testing::Test {
 protected:
  static constexpr int kRecord = 1;
  static constexpr std::size_t kStride = 500;

  void SetUp() override {
    tree.root = folder.Host();
    for (int n = 0; n < 3; ++n) tree.users.push_back(builder::SampleUser(n));
    tree.record_length20 = kStride / 20;
    tree.write_index = false;
  }

  UserRecord& user() { return tree.users[kRecord]; }

  // The TEV.CFG of the tree: Color2, the date format, the alert a blank.
  void UseConfig(int date_format) {
    std::array<std::uint8_t, config_offset::kSize> config{};
    config[config_offset::kColourScheme] = static_cast<std::uint8_t>(kColor2);
    config[config_offset::kDateFormat] = static_cast<std::uint8_t>(date_format);
    config[config_offset::kAlert] = ' ';
    tree.config = config;
  }

  // Writes the tree, then starts the program on the user and types the keys.
  int Run(const Keys& keys) {
    root = tree.Write();
    user_file = root + "/USER.BBS";
    ext_file = root + "/USER.EXT";
    user_file_before = FileBytes(user_file);
    ext_before = FileBytes(ext_file);
    h = std::make_unique<Harness>(root);
    Script(*h, keys);
    return h->Run("/g2");
  }

  // The user file as it was, with the user's record changed.
  std::string Expected(const std::function<void(UserRecord&)>& change) const {
    std::string bytes = user_file_before;
    UserRecord r;
    const std::size_t at = kRecord * kStride;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), kDosLayout.recordSize,
                r.image().begin());
    change(r);
    std::copy(r.image().begin(), r.image().end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
  }

  ::testing::AssertionResult UserFileIs(const std::string& expected) const {
    return SameUserFile(FileBytes(user_file), expected, kStride);
  }

  testing::ScratchFolder folder;
  builder::BbsTree tree;
  std::string root, user_file, ext_file, user_file_before, ext_before;
  std::unique_ptr<Harness> h;
};

// Keys from the start of the editor (on the user name) to a field.
inline Keys ToField(int downs, int rights = 0, int lefts = 0) {
  Keys keys{"E"};
  keys.insert(keys.end(), static_cast<std::size_t>(downs), kDown);
  keys.insert(keys.end(), static_cast<std::size_t>(rights), kRight);
  keys.insert(keys.end(), static_cast<std::size_t>(lefts), kLeft);
  return keys;
}

inline Keys Then(Keys keys, const Keys& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

}  // namespace tev::testing
