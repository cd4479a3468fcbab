/*
 * Checks the fields of a user record that can be named, shown, set and compared as text. A fixture
 * holds one pending change, made up of a record and perhaps new description lines, together with a
 * context that supplies value names, today's date, the record number and the stored description.
 * Tests set a field through SetField and read it back through the field's text, in both record
 * layouts. They also hold that a refused value changes nothing, and that an accepted one writes
 * its own bits and bytes alone. The last tests cover lists of field names and the conversion from
 * UTF-8 to code page 437.
 */
#include "userfile/user_fields.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/clock.h"
#include "userfile/changed_ranges.h"

namespace tev {
namespace {

const RecordLayout* const kLayouts[] = {&kDosLayout, &kLinuxLayout};

ValueNames Names() {
  ValueNames names;
  // Each class has a name, a level and an old level. Normal and Extra share level 20 on purpose,
  // so that a test can tell which of them supplies the old level.
  names.classes = {{"Twit", 0, 0}, {"Normal", 20, 2}, {"Extra", 20, 3}, {"Sysop", 100, 10}};
  names.languages = {"English", "Deutsch"};
  // All 256 protocol numbers have a slot, but only number 1 gets a name. Number 7 therefore reads
  // back as a number, and the blanks behind Zmodem must show neither in its text nor in a match.
  names.protocols = std::vector<std::string>(256);
  names.protocols[1] = "Zmodem  ";
  names.archivers = {"ZIP", "ARJ"};
  return names;
}

class UserFieldsTest : public testing::TestWithParam<const RecordLayout*> {
 protected:
  UserFieldsTest() : change{UserRecord(*GetParam()), std::nullopt} {
    context.names = &names;
    // A fixed today makes relative dates repeatable: two days before 2027-01-02 is 2026-12-31.
    context.today = DayNumber(2027, 1, 2);
    context.record = 7;
    // Reads the fixture's member at the time of the call, so a test can change the stored
    // description after the context is built.
    context.description = [this](RecordView) { return description; };
    change.record.setUserName("Ann Smith");
    // Packs 2027-03-14 and 13:05:42, the 21 being two-second steps. The date lies after the
    // context's today, so the days since this call come out negative.
    change.record.setLastCallStamp({static_cast<std::uint16_t>(47 << 9 | 3 << 5 | 14),
                                    static_cast<std::uint16_t>(13 << 11 | 5 << 5 | 21)});
  }

  const NamedField& Field(std::string_view name) {
    const NamedField* field = FindField(name);
    EXPECT_NE(field, nullptr) << name;
    return *field;
  }
  std::string Text(std::string_view name) {
    return Field(name).Text(change.record.view(), context);
  }
  // Works on the fixture's pending change, so successive sets build on each other. An empty result
  // means the value was accepted.
  std::optional<FieldError> Set(std::string_view name, std::string_view value) {
    return SetField(Field(name), value, change, context);
  }

  ValueNames names = Names();
  FieldContext context;
  std::string description;
  UserChange change;
};

INSTANTIATE_TEST_SUITE_P(BothLayouts, UserFieldsTest, testing::ValuesIn(kLayouts),
                         [](const auto& param) { return param.index == 0 ? "Dos" : "Linux"; });

TEST_P(UserFieldsTest, ValuesSetReadBackInTheirTextForm) {
  struct Case {
    std::string_view field, value, text;
  };
  // The rows run on one record and are not independent: the flags row comes after video_mode has
  // been set to rip, and so has to keep HotKy. Names match in any case and read back in their
  // stored spelling, and the keys ax1 read back in key order as 1AX.
  const Case cases[] = {
      {"name", "Bob Jones", "Bob Jones"},
      {"city", "K\x81ln", "K\x81ln"},
      {"level", "100", "100"},
      {"level", "normal", "20"},
      {"class", "sysop", "Sysop"},
      {"calls", "65535", "65535"},
      {"msgs_read", "-5", "-5"},
      {"last_call", "2026-02-28", "2026-02-28"},
      {"last_call", "", ""},
      {"last_call", "-2d", "2026-12-31"},
      {"last_call_time", "23:59:59", "23:59:58"},
      {"last_call_time", "07:30", "07:30:00"},
      {"dob", "1975-06-30", "1975-06-30"},
      {"dob", "", ""},
      {"state", "deleted", "deleted"},
      {"help_level", "Expert", "expert"},
      {"sex", "2", "female"},
      {"video_mode", "rip", "rip"},
      {"language", "deutsch", "Deutsch"},
      {"protocol", "zmodem", "Zmodem"},
      {"protocol", "7", "7"},
      {"archiver", "1", "ARJ"},
      {"matrix_credit", "12.5", "12.50"},
      {"matrix_credit", "655.35", "655.35"},
      {"flags", "HotKy more", "HotKy More"},
      {"keys", "ax1", "1AX"},
      {"expiry_by", "minutes", "minutes"},
      {"expiry_action", "hang_up", "hang_up"},
      {"expiry_level", "Twit", "0"},
      {"description_2", "second line", "second line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + "=" + std::string(c.value));
    // Drops the lines of an earlier row, so that a description row starts from the stored text.
    change.description.reset();
    EXPECT_EQ(Set(c.field, c.value), std::nullopt);
    // New description lines wait in the change and not in the record, while the field's text comes
    // from the context. They are joined into the stored description first, or the old text would
    // be read back.
    if (Field(c.field).needsDescription) {
      description = JoinDescription(*change.description);
    }
    EXPECT_EQ(Text(c.field), c.text);
  }
}

TEST_P(UserFieldsTest, BadValuesNameTheFieldAndValueAndChangeNothing) {
  struct Case {
    std::string_view field;
    std::string value;
    std::string_view message;
  };
  // Many rows sit just past a limit: 65536 for a word, 256 for a byte, 22 characters for an alias
  // of 21. A credit is counted in hundredths, so 655.35 is 65535 of them and 655.36 is one too
  // many.
  const Case cases[] = {
      {"level", "abc", "bad value for level: 'abc' (a whole number 0 to 65535 or an access class"},
      {"level", "65536", "bad value for level: '65536'"},
      {"calls", "-1", "bad value for calls: '-1' (a whole number 0 to 65535)"},
      {"nulls", "256", "bad value for nulls: '256' (a whole number 0 to 255)"},
      {"nulls", "1 ", "bad value for nulls"},
      {"msgs_read", "2147483648", "bad value for msgs_read"},
      {"last_call", "2026-02-29", "bad value for last_call: '2026-02-29'"},
      {"last_call", "1979-12-31", "bad value for last_call"},
      {"last_call", "26-01-01", "bad value for last_call"},
      {"last_call_time", "24:00:00", "bad value for last_call_time: '24:00:00' (HH:MM:SS)"},
      {"name", "", "bad value for name: '' (a user needs a name)"},
      {"name", "A\x07", "(a control character)"},
      {"alias", std::string(22, 'x'), "(at most 21 characters)"},
      {"city", "K\x81ln", ""},  // a sound value, for contrast
      {"state", "gone", "(one of normal deleted permanent)"},
      {"class", "Nobody", "(the name of an access class)"},
      {"flags", "+Hotkeys", "bad value for flags: '+Hotkeys' (flag labels"},
      {"keys", "+Y", "bad value for keys: '+Y'"},
      {"matrix_credit", "655.36", "bad value for matrix_credit: '655.36' (0.00 to 655.35)"},
      {"matrix_credit", "1.234", "bad value for matrix_credit"},
      {"description_1", std::string(56, 'x'), "(at most 55 characters)"},
      {"record", "3", "record cannot be set"},
      {"days_since_call", "3", "days_since_call cannot be set"},
      {"encrypted", "yes", "encrypted cannot be set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + "=" + std::string(c.value));
    const UserChange before = change;
    const std::optional<FieldError> error = Set(c.field, c.value);
    // An empty message marks a row whose value must be accepted. Its effect is undone so that the
    // rows after it start from the same change.
    if (c.message.empty()) {
      EXPECT_EQ(error, std::nullopt);
      change = before;
      continue;
    }
    ASSERT_NE(error, std::nullopt);
    // The expected text may be any part of the message, which lets a row give only the beginning
    // or only the reason.
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
    EXPECT_EQ(change.record, before.record);
    EXPECT_EQ(change.description, before.description);
  }
}

// A record full of bytes no text form shows: every field set to its own
// text leaves every byte as it was.
TEST_P(UserFieldsTest, SettingEveryFieldToItsOwnTextChangesNoByte) {
  UserRecord& r = change.record;
  for (std::size_t i = 0; i < r.image().size(); ++i) {
    // Since 37 is odd, each run of 256 offsets goes through all 256 byte values once; the cast
    // keeps the low byte.
    r.image()[i] = static_cast<std::uint8_t>(i * 37 + 11);
  }
  // The text of the name ends at the NUL, so the five bytes from there on do not show and would be
  // lost if the field were simply written anew.
  r.setUserName(std::string("Ann\0\x7Fxyz", 8));
  r.setVideoMode(7);
  r.setHelpLevel(3);
  // No calendar date has month 13, so the birth date's text cannot tell what is stored.
  r.setDobMonth(13);
  // Fills the first line of 55 and puts a short second line with blanks behind it, which must not
  // count as a change when the line is set to its own text.
  description = std::string(55, 'a') + "b  ";
  const UserRecord before = r;
  for (const NamedField& field : NamedFields()) {
    if (!field.Settable()) continue;
    SCOPED_TRACE(field.name);
    EXPECT_EQ(SetField(field, field.Text(r.view(), context), change, context), std::nullopt);
    // Checked after each field, since they share one record and the trace then names the field
    // that changed a byte.
    EXPECT_EQ(r, before);
    EXPECT_EQ(change.description, std::nullopt);
  }
}

// The bytes a set writes: its own field only, and within packed words and
// stamps only its part.
TEST_P(UserFieldsTest, ASetChangesOnlyTheBytesOfItsValue) {
  UserRecord& r = change.record;
  r.setFlags1(0x40 | 0x80 | 0x01);  // digest, RIP, hot keys
  r.setFlags2(0xFF24);              // unlabelled bits 2, 5, 8-15
  // Setting the labelled flags must leave these bits alone, so they are on before each set.
  r.setExpiryFlags(0x35);
  r.setVideoMode(1);  // with the RIP bit: rip
  const UserRecord before = r;
  struct Case {
    std::string_view field, value;
    // Exactly the fields whose bytes must differ afterwards. A listed field that stays the same
    // fails the test just as an unlisted one that changes.
    std::set<UserField> changed;
  };
  const Case cases[] = {
      {"last_call", "2026-01-01", {UserField::lastCallStamp}},
      {"level", "20", {UserField::accessLevel, UserField::classOldLevel}},
      {"expiry_level", "20", {UserField::expiryDemoteLevel}},
      {"flags", "+More -BadLg", {UserField::flags2}},
      {"flags", "=HotKy ChatA", {UserField::flags1, UserField::flags2}},
      {"video_mode", "tty", {UserField::videoMode, UserField::flags1}},
      {"expiry_action", "none", {UserField::expiryFlags}},
      {"dob", "2000-02-29", {UserField::dobYear, UserField::dobMonth, UserField::dobDay}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    r = before;
    ASSERT_EQ(Set(c.field, c.value), std::nullopt);
    for (std::size_t f = 0; f < kUserFieldCount; ++f) {
      const auto field = static_cast<UserField>(f);
      // Compares raw bytes, so a change that the field's text would not show is caught as well.
      const bool same = std::ranges::equal(r.view().Bytes(field), before.view().Bytes(field));
      EXPECT_EQ(!same, c.changed.contains(field)) << r.layout()[field].name;
    }
  }
  r = before;
  ASSERT_EQ(Set("last_call", "2026-01-01"), std::nullopt);
  // The date and the time share one stamp field, so the loop above cannot see whether setting the
  // date kept the time word.
  EXPECT_EQ(r.lastCallStamp().time, before.lastCallStamp().time);
  r = before;
  EXPECT_EQ(Text("flags"), "ChatA HotKy Listd MaxEd");
  // The equals sign replaces the whole set of labelled flags: Listd and MaxEd go because they are
  // not listed.
  ASSERT_EQ(Set("flags", "=ChatA HotKy"), std::nullopt);
  EXPECT_EQ(r.flags2() & 0xFF24, 0xFF24);
  // The digest and RIP bits share the word with labelled flags but are no flags of this list, so
  // they survive the replacement.
  EXPECT_EQ(r.flags1() & 0xC0, 0xC0);
  EXPECT_EQ(Text("flags"), "ChatA HotKy");
  r = before;
  ASSERT_EQ(Set("level", "20"), std::nullopt);
  EXPECT_EQ(r.classOldLevel(), 3) << "the last class of the level gives the old level";
  r = before;
  ASSERT_EQ(Set("expiry_action", "none"), std::nullopt);
  // Only 0x04 goes from 0x35, leaving 0x31; the other bits of the packed byte do not belong to the
  // action.
  EXPECT_EQ(r.expiryFlags(), 0x31);
}

TEST_P(UserFieldsTest, ARipCallerKeepsHotKeys) {
  ASSERT_EQ(Set("video_mode", "rip"), std::nullopt);
  // Hot keys cannot be switched off while the video mode is rip. The same set succeeds below once
  // the mode is ansi.
  const std::optional<FieldError> error = Set("flags", "-HotKy");
  ASSERT_NE(error, std::nullopt);
  EXPECT_NE(error->message.find("RIP"), std::string::npos);
  ASSERT_EQ(Set("video_mode", "ansi"), std::nullopt);
  EXPECT_EQ(Set("flags", "-HotKy"), std::nullopt);
}

TEST_P(UserFieldsTest, DescriptionLinesJoinPaddedAndEmptyLinesAreNone) {
  description = "first";
  // Lines may be set in any order, and each set adds to the lines already waiting in the change.
  ASSERT_EQ(Set("description_3", "third"), std::nullopt);
  ASSERT_EQ(Set("description_1", "one"), std::nullopt);
  const std::string joined = JoinDescription(*change.description);
  // Lines join at a fixed width of 55: "one" with 52 blanks, an empty second line of 55 blanks,
  // then "third" with 50, for 165 characters in all.
  EXPECT_EQ(joined, "one" + std::string(52 + 55, ' ') + "third" + std::string(50, ' '));
  ASSERT_EQ(Set("description_1", ""), std::nullopt);
  ASSERT_EQ(Set("description_3", ""), std::nullopt);
  // With its last text gone the description is an empty string, not 165 blanks.
  EXPECT_EQ(JoinDescription(*change.description), "");
}

TEST_P(UserFieldsTest, LiteralsCompareAsTheirValues) {
  const RecordView user = change.record.view();
  struct Case {
    std::string_view field, literal;
    // Empty where the field does not take the text as a literal. A key list with a sign is such a
    // text: it tells a change to make and not a value.
    std::optional<std::int64_t> number;
  };
  const std::int64_t last_call = DayNumber(2027, 3, 14);
  // An empty date stands for 1979-12-31, the day before the first one a stamp can hold, so it
  // sorts before every real date. Flags and keys become bit masks, A1 giving bits 8 and 0, and 1.5
  // credits become 150 hundredths.
  const Case cases[] = {
      {"last_call", "2027-03-14", last_call},
      {"last_call", "today", context.today},
      {"last_call", "-365d", context.today - 365},
      {"last_call", "+1d", context.today + 1},
      {"last_call", "", DayNumber(1979, 12, 31)},
      {"last_call", "yesterday", std::nullopt},
      {"level", "Normal", 20},
      {"level", "x", std::nullopt},
      {"state", "deleted", 1},
      {"flags", "HotKy", 1 << 4},
      {"keys", "A1", 0x101},
      {"keys", "+A", std::nullopt},
      {"encrypted", "no", 0},
      {"matrix_credit", "1.5", 150},
      {"last_call_time", "13:05:42", 13 * 3600 + 5 * 60 + 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::string(c.literal));
    const std::optional<FieldValue> value = Field(c.field).Literal(c.literal, context);
    ASSERT_EQ(value.has_value(), c.number.has_value());
    if (value) {
      EXPECT_EQ(value->number, *c.number);
    }
  }
  EXPECT_EQ(Field("last_call").Value(user, context).number, last_call);
  // The call lies 71 days after today, so the value here is -71 and is not cut off at 0.
  EXPECT_EQ(Field("days_since_call").Value(user, context).number, context.today - last_call);
  EXPECT_EQ(Field("record").Value(user, context).number, 7);
  change.record.setLastCallStamp({});
  // A user without a call counts as away longer than one who called on 1980-01-01, the earliest
  // date a stamp holds, so a search for long absence finds both.
  EXPECT_GT(Field("days_since_call").Value(change.record.view(), context).number,
            context.today - DayNumber(1980, 1, 1));
}

TEST(FieldList, NamesFieldsCaseIgnoredAndRefusesUnknownOnes) {
  std::string error;
  const auto fields = FieldList("name, LEVEL,last_call", error);
  ASSERT_TRUE(fields);
  ASSERT_EQ(fields->size(), 3u);
  // The list gives the field itself, so its name comes back in its own lower-case spelling and not
  // as typed.
  EXPECT_EQ((*fields)[1]->name, "level");
  EXPECT_FALSE(FieldList("name,levle", error));
  EXPECT_EQ(error, "unknown field 'levle'");
  // A comma at the end leaves an empty last name, which is refused and not skipped.
  EXPECT_FALSE(FieldList("name,", error));
  EXPECT_EQ(error, "an empty field name");
}

TEST(NamedFields, NamesAreUniqueAndTheExportsColumnsComeFirst) {
  std::set<std::string_view> names;
  // insert reports false for a name already in the set, which is how a duplicate shows.
  for (const NamedField& field : NamedFields()) {
    EXPECT_TRUE(names.insert(field.name).second) << field.name;
    EXPECT_FALSE(field.help.empty()) << field.name;
  }
  std::string columns;
  for (const NamedField* field : ExportFields()) columns += std::string(field->name) + ",";
  // Compares the order as well as the names, so adding or moving an export column means changing
  // this text.
  EXPECT_EQ(columns, "record,name,alias,city,phone,class,level,calls,last_call,state,flags,keys,");
}

TEST(Utf8ToCp437, GivesBackTheBytesOfEveryGlyph) {
  // Starts at 1, leaving out NUL. The bytes below 32 take part because code page 437 has glyphs
  // for them, and it is the glyph that turns back into the byte.
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(byte)), byte) << b;
  }
  EXPECT_EQ(Utf8ToCp437("K\xC3\xB6ln"), "K\x94ln");
  // The bare control character is refused although byte 7 passes above, where it went in as its
  // glyph.
  EXPECT_EQ(Utf8ToCp437("\x07"), std::nullopt) << "a control character has no glyph";
  EXPECT_EQ(Utf8ToCp437("\xE2\x82\xAC"), std::nullopt) << "no euro sign in code page 437";
  EXPECT_EQ(Utf8ToCp437("\xC3"), std::nullopt) << "cut short";
  // 0xC0 0xAF spells a slash in two bytes where one is enough, a form that UTF-8 forbids.
  EXPECT_EQ(Utf8ToCp437("\xC0\xAF"), std::nullopt) << "overlong";
}

}  // namespace
}  // namespace tev
