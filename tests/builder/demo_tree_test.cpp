/*
 * Checks that DemoTree builds the same BBS on each call and that its contents are varied enough to
 * be useful. The first two tests compare two trees, once in memory and once as written files. The
 * others inspect a single tree without writing it, so the root name they pass is only a label. The
 * limits on counts are mostly lower bounds, which leaves room to change the demo data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "bbs_builder/bbs_tree.h"
#include "platform/dos_names.h"
#include "state/config.h"
#include "support/bytes.h"
#include "support/scratch_folder.h"

namespace tev::builder {
namespace {

using tev::testing::ReadBytes;
using tev::testing::ScratchFolder;

// The roots differ on purpose, so the comparison covers contents and leaves root out.
TEST(DemoTree, SameTreeEveryTime) {
  const BbsTree a = DemoTree("a"), b = DemoTree("b");
  ASSERT_EQ(a.users.size(), b.users.size());
  EXPECT_TRUE(a.users == b.users);
  EXPECT_EQ(a.descriptions, b.descriptions);
  EXPECT_EQ(a.config, b.config);
}

TEST(DemoTree, WrittenFilesAreIdentical) {
  ScratchFolder first, second;
  ASSERT_FALSE(DemoTree(first.Host()).Write().empty());
  ASSERT_FALSE(DemoTree(second.Host()).Write().empty());
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(first.path())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const auto relative = std::filesystem::relative(entry.path(), first.path());
    SCOPED_TRACE(relative.string());
    EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(second.path() / relative));
  }
  // Guards against a pass in which the loop found little or nothing to compare.
  EXPECT_GE(files, 10);
}

TEST(DemoTree, ARealisticMixOfUsers) {
  const BbsTree tree = DemoTree("demo");
  ASSERT_GE(tree.users.size(), 200u);
  std::uint16_t sysop_level = 0;
  for (const ClassDefinition& c : tree.classes) {
    // Level 65535 is left out, so the sysop level is the highest of the remaining classes. The
    // user in record 0 must have it.
    if (c.level != 65535) sysop_level = std::max(sysop_level, c.level);
  }
  EXPECT_EQ(tree.users[0].accessLevel(), sysop_level);

  std::set<std::string> names;
  std::set<int> slots, levels, languages;
  int deleted = 0, permanent = 0;
  for (const UserRecord& user : tree.users) {
    names.insert(user.userName());
    slots.insert(user.lastReadIndex());
    levels.insert(user.accessLevel());
    languages.insert(user.language());
    // The comparison adds 1 when true and 0 when false.
    deleted += user.recordState() == kStateDeleted;
    permanent += user.recordState() == kStatePermanent;
  }
  EXPECT_EQ(names.size(), tree.users.size());
  EXPECT_EQ(slots.size(), tree.users.size()) << "last-read slots are unique";
  EXPECT_GE(levels.size(), 6u);
  // Equal counts mean that each language of the tree has at least one user, provided that users
  // hold only valid language numbers.
  EXPECT_EQ(languages.size(), tree.languages.size());
  EXPECT_GT(deleted, 5);
  EXPECT_GT(permanent, 5);
  EXPECT_GE(tree.descriptions.size(), 20u);
  for (const auto& [record, text] : tree.descriptions) {
    EXPECT_LE(text.size(), 165u) << record;
    // back() needs a text that isn't empty, so a description must have at least one character.
    EXPECT_NE(text.back(), ' ') << record;
  }
}

TEST(DemoTree, LaidOutLikeTheBbsPublicReleases) {
  const BbsTree tree = DemoTree("demo");
  EXPECT_EQ(tree.head_size, 826);
  for (const std::string& path : {tree.system_path, tree.user_file, tree.access_file,
                                  tree.compression_config, tree.area_data, tree.tag_directory}) {
    EXPECT_FALSE(DosNames::IsAbsolute(path)) << path;
  }
  EXPECT_EQ(tree.system_path, ".\\");
  EXPECT_TRUE(tree.active_nodes.empty()) << "no node on-line, so the purge may run";
  ASSERT_TRUE(tree.config.has_value());
  const auto& config = *tree.config;
  // Takes the first 20 bytes of the key labels and cuts them at the first NUL, since the text is
  // shorter than its slot.
  const std::string label(config.begin() + config_offset::kKeyLabels,
                          config.begin() + config_offset::kKeyLabels + 20);
  EXPECT_EQ(label.substr(0, label.find('\0')), "Net mail access");
  // The config holds the index of the last class, not the number of classes, so adding a class to
  // the demo must raise this byte too.
  EXPECT_EQ(config[config_offset::kLastClassIndex], tree.classes.size() - 1);
  EXPECT_GE(tree.message_areas.size(), 3u);
  // The demo needs at least one area that isn't Squish, so that both kinds of last-read file can
  // occur.
  EXPECT_TRUE(std::any_of(tree.message_areas.begin(), tree.message_areas.end(),
                          [](const MessageArea& a) { return !a.squish; }));
}

}  // namespace
}  // namespace tev::builder
