#include "userfile/change_lines.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/clock.h"
#include "platform/text.h"
#include "userfile/flag_labels.h"

namespace tev {
namespace {

const RecordLayout* const kLayouts[] = {&kDosLayout, &kLinuxLayout};

ValueNames Names() {
  ValueNames names;
  names.classes = {{"Limited", 20, 1}, {"Normal", 30, 2}};
  names.languages = {"English"};
  return names;
}

class ChangeLinesTest : public testing::TestWithParam<const RecordLayout*> {
 protected:
  ChangeLinesTest() : user(*GetParam()) {
    context.names = &names;
    context.today = DayNumber(2027, 1, 2);
    context.record = 4;
    context.description = [this](RecordView) { return description; };
    for (std::size_t i = 0; i < user.image().size(); ++i) {
      user.image()[i] = static_cast<std::uint8_t>(i * 29 + 3);
    }
    user.setUserName("Ann Smith");
    user.setAccessLevel(30);
    user.setVideoMode(1);
    user.setDobYear(1970);
    user.setDobMonth(5);
    user.setDobDay(17);
  }

  ValueNames names = Names();
  FieldContext context;
  std::string description = "first line";
  UserRecord user;
  ChangeLineFinder finder;
};

INSTANTIATE_TEST_SUITE_P(BothLayouts, ChangeLinesTest, testing::ValuesIn(kLayouts),
                         [](const auto& param) { return param.index == 0 ? "Dos" : "Linux"; });

bool Declared(const NamedField& field, UserField read) {
  return read == field.stored || (field.alsoReads & FieldBit(read)) != 0;
}

// The lines compare only the fields that read a changed record field: a
// text form that reads a field it does not declare would miss its change.
TEST_P(ChangeLinesTest, NoTextReadsARecordFieldItDoesNotDeclare) {
  const std::uint8_t patterns[] = {0x00, 0xFF, 0x41, 0x8C};
  for (const NamedField& field : NamedFields()) {
    if (field.needsDescription) continue;
    const std::string text = field.Text(user.view(), context);
    for (const FieldPlace& place : GetParam()->fields) {
      if (Declared(field, place.field)) continue;
      for (const std::uint8_t pattern : patterns) {
        UserRecord changed = user;
        std::fill_n(changed.image().begin() + static_cast<std::ptrdiff_t>(place.offset),
                    place.width, pattern);
        EXPECT_EQ(field.Text(changed.view(), context), text)
            << field.name << " reads " << place.name;
      }
    }
  }
}

TEST_P(ChangeLinesTest, EveryShownTextThatChangesIsALineAndNoOther) {
  user.setFlags1(static_cast<std::uint8_t>(user.flags1() & ~kRipBit));
  UserChange change{user, std::nullopt};
  change.record.setAccessLevel(20);
  change.record.setClassOldLevel(1);
  change.record.setDobDay(18);
  // The RIP bit alone turns an ANSI caller into a RIP caller.
  change.record.setFlags1(static_cast<std::uint8_t>(user.flags1() | kRipBit));
  const std::vector<FieldChangeLine> expected = {
      {4, "Ann Smith", "class", "Normal", "Limited"},
      {4, "Ann Smith", "level", "30", "20"},
      {4, "Ann Smith", "video_mode", "ansi", "rip"},
      {4, "Ann Smith", "dob", "1970-05-17", "1970-05-18"},
  };
  EXPECT_EQ(finder.Lines(user.view(), change, context), expected);
}

// The finder keeps the fields to compare for each set of changed record
// fields: users changed in other fields, in turn, each get their own lines.
TEST_P(ChangeLinesTest, UsersChangedInOtherFieldsInTurnGetTheirOwnLines) {
  UserChange level{user, std::nullopt}, city{user, std::nullopt};
  level.record.setAccessLevel(20);
  city.record.setCity("Kiruna");
  const std::string old_city = TrimRight(UpToNul(user.city()));
  for (int round = 0; round < 2; ++round) {
    const std::vector<FieldChangeLine> by_level = finder.Lines(user.view(), level, context);
    ASSERT_EQ(by_level.size(), 2u);
    EXPECT_EQ(by_level[1].field, "level");
    EXPECT_EQ(finder.Lines(user.view(), city, context),
              (std::vector<FieldChangeLine>{{4, "Ann Smith", "city", old_city, "Kiruna"}}));
  }
}

TEST_P(ChangeLinesTest, BytesNoTextShowsGiveNoLine) {
  UserChange change{user, std::nullopt};
  change.record.setClassOldLevel(static_cast<std::uint16_t>(user.classOldLevel() + 1));
  EXPECT_TRUE(finder.Lines(user.view(), change, context).empty());
  EXPECT_TRUE(finder.Lines(user.view(), {user, std::nullopt}, context).empty());
}

// The description is read once for the old side and taken from the
// change's lines for the new one; only the line that differs is shown.
TEST_P(ChangeLinesTest, DescriptionLinesCompareTheFileWithTheChangesLines) {
  int reads = 0;
  context.description = [&](RecordView) {
    ++reads;
    return description;
  };
  UserChange change{user, DescriptionLines{"first line", "a second", ""}};
  EXPECT_EQ(finder.Lines(user.view(), change, context),
            (std::vector<FieldChangeLine>{{4, "Ann Smith", "description_2", "", "a second"}}));
  EXPECT_EQ(reads, 1);
  reads = 0;
  EXPECT_TRUE(finder.Lines(user.view(), {user, std::nullopt}, context).empty());
  EXPECT_EQ(reads, 0) << "no description read without a description change";
}

}  // namespace
}  // namespace tev
