/*
 * Checks that SampleUser makes a user from a number alone: the same number gives an equal record,
 * and the first 200 numbers give records that are valid and varied. MakeStamp, which packs a date
 * and time into the two DOS words, is checked with one worked value.
 */
#include <gtest/gtest.h>

#include <set>

#include "bbs_builder/bbs_tree.h"

namespace tev::builder {
namespace {

TEST(SampleUser, SameNumberSameUser) {
  for (int n : {0, 7, 299}) EXPECT_EQ(SampleUser(n), SampleUser(n)) << n;
}

TEST(SampleUser, EveryUserIsConsistent) {
  const std::vector<ClassDefinition> classes = StandardClasses();
  // Checks ranges only; it doesn't know how many days a given month has.
  auto valid = [](DateStamp s) {
    return s.Day() >= 1 && s.Day() <= 31 && s.Month() >= 1 && s.Month() <= 12 && s.Hours() < 24 &&
           s.Minutes() < 60;
  };
  for (int n = 0; n < 200; ++n) {
    SCOPED_TRACE(n);
    const UserRecord user = SampleUser(n);
    EXPECT_EQ(user.lastReadIndex(), n);
    EXPECT_EQ(user.recordLength20(), 23);
    EXPECT_NE(user.userName()[0], '\0');
    EXPECT_TRUE(valid(user.firstCallStamp()));
    EXPECT_TRUE(valid(user.lastCallStamp()));
    // The DOS date word has the year in its top bits, then month and day, so comparing the numbers
    // compares the dates.
    EXPECT_LE(user.firstCallStamp().date, user.lastCallStamp().date);
    auto cls = std::find_if(classes.begin(), classes.end(), [&](const ClassDefinition& c) {
      return c.level == user.accessLevel();
    });
    ASSERT_NE(cls, classes.end()) << user.accessLevel();
    // The class table holds a signed old level and the record an unsigned word, so -1 is expected
    // as 65535.
    EXPECT_EQ(user.classOldLevel(), static_cast<std::uint16_t>(cls->old_level));
    EXPECT_EQ(user.descriptionOffset(), 0);
    EXPECT_EQ(user.screenWidth(), 80);
  }
}

TEST(SampleUser, UsersDiffer) {
  std::set<std::string> names, cities, passwords;
  std::set<int> levels, help_levels, video_modes, sexes;
  int aliases = 0, encrypted = 0, unknown_birth = 0, expiring = 0, with_keys = 0, cp437 = 0;
  for (int n = 0; n < 200; ++n) {
    const UserRecord user = SampleUser(n);
    names.insert(user.userName());
    cities.insert(user.city());
    levels.insert(user.accessLevel());
    help_levels.insert(user.helpLevel());
    video_modes.insert(user.videoMode());
    sexes.insert(user.sex());
    aliases += user.alias()[0] != '\0';
    encrypted += (user.flags1() & 0x40) != 0;
    unknown_birth += user.dobDay() == 0;
    expiring += user.expiryFlags() != 0;
    with_keys += user.keys() != 0;
    // Counts characters from 0x80 up, not users, so one name can add more than 1.
    for (char c : user.userName()) cp437 += static_cast<unsigned char>(c) >= 0x80;
  }
  EXPECT_EQ(names.size(), 200u);
  EXPECT_GE(cities.size(), 10u);
  EXPECT_GE(levels.size(), 8u);
  EXPECT_EQ(help_levels, (std::set<int>{2, 4, 6}));
  EXPECT_EQ(video_modes, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(sexes, (std::set<int>{0, 1, 2}));
  // Each feature must occur, yet stay below 200, so that a test running over the samples meets
  // users with and without it.
  for (int count : {aliases, encrypted, unknown_birth, expiring, with_keys, cp437}) {
    EXPECT_GT(count, 0);
    EXPECT_LT(count, 200);
  }
}

TEST(MakeStamp, PacksDosDateAndTime) {
  const DateStamp s = MakeStamp(1999, 12, 31, 23, 59, 59);
  // That is 9728 + 384 + 31 = 10143.
  EXPECT_EQ(s.date, (1999 - 1980) * 512 + 12 * 32 + 31);
  // Seconds are stored in steps of two: 59 becomes 29 and reads back as 58.
  EXPECT_EQ(s.time, 23 * 2048 + 59 * 32 + 29);
  EXPECT_EQ(s.Year(), 1999);
  EXPECT_EQ(s.Seconds(), 58);
}

}  // namespace
}  // namespace tev::builder
