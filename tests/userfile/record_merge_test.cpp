/*
 * Checks the three-way merge that brings an operator's edit of a user record onto the record as a
 * node has meanwhile left it on disk. Each case starts from one loaded record, lets one function
 * change the operator's copy and another the disk's, and compares the result with a third copy
 * changed as expected. A field changed on one side keeps that change; changed differently on both,
 * it takes the operator's value and is named as a conflict. Flag and key words merge by single
 * bits instead, and both record layouts must give the same outcome.
 */
#include "userfile/record_merge.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bbs_builder/bbs_tree.h"
#include "userfile/user_file_fixture.h"

namespace tev {
namespace {

using Change = std::function<void(UserRecord&)>;

struct MergeCase {
  const char* why;
  Change by_operator;
  Change by_node;
  Change expected;  // applied to the record as loaded
  // Compared as a vector, so order counts: city stands before accessLevel below although the
  // operator sets the level first.
  std::vector<UserField> conflicts;
};

void Nothing(UserRecord&) {}

// Record 3 in the layout, with every byte no field names set to a pattern.
UserRecord Loaded(const RecordLayout& layout) {
  UserRecord record(layout);
  const UserRecord pattern = testing::MakeUser(3, 460);
  // The raw pattern goes in before the setters run, so the fields set below land at the places of
  // the layout in use and are not overwritten by it.
  std::copy(pattern.image().begin(), pattern.image().end(), record.image().begin());
  record.setRecordLength20(static_cast<std::uint8_t>(layout.recordSize / 20));
  // The flag and key words start with some bits set and some clear, so that a case can both set
  // and clear bits on either side.
  record.setFlags1(0x11);
  record.setFlags2(0x8003);
  record.setKeys(0x00010001);
  return record;
}

TEST(MergeRecord, TheOperatorsFieldsGoOntoTheRecordOnDisk) {
  const DateStamp call = builder::MakeStamp(2026, 3, 14, 21, 7, 30);
  const MergeCase cases[] = {
      {"different fields",
       [](UserRecord& r) { r.setAccessLevel(100); },
       [&](UserRecord& r) {
         r.setCallCount(1235);
         r.setLastCallStamp(call);
       },
       [&](UserRecord& r) {
         r.setAccessLevel(100);
         r.setCallCount(1235);
         r.setLastCallStamp(call);
       },
       {}},
      {"the same field to different values",
       [](UserRecord& r) {
         r.setAccessLevel(100);
         r.setCity("Uppsala");
       },
       [](UserRecord& r) {
         // The node also changes a third field, which must survive although two others go to the
         // operator.
         r.setAccessLevel(20);
         r.setCity("Lund");
         r.setTimeToday(45);
       },
       [](UserRecord& r) {
         r.setAccessLevel(100);
         r.setCity("Uppsala");
         r.setTimeToday(45);
       },
       {UserField::city, UserField::accessLevel}},
      {"the same field to the same value",
       [](UserRecord& r) { r.setAccessLevel(100); },
       [](UserRecord& r) { r.setAccessLevel(100); },
       [](UserRecord& r) { r.setAccessLevel(100); },
       {}},
      {"a changed number goes whole, not byte by byte",
       [](UserRecord& r) { r.setMsgsRead(0x01020304); },
       [](UserRecord& r) { r.setMsgsRead(0x0A0B0C0D); },
       [](UserRecord& r) { r.setMsgsRead(0x01020304); },
       {UserField::msgsRead}},
      {"a newer description offset stays unless the operator wrote one",
       [](UserRecord& r) { r.setNulls(7); },
       [](UserRecord& r) { r.setDescriptionOffset(9000); },
       [](UserRecord& r) {
         r.setNulls(7);
         r.setDescriptionOffset(9000);
       },
       {}},
      {"the operator's new description wins",
       [](UserRecord& r) { r.setDescriptionOffset(8000); },
       [](UserRecord& r) { r.setDescriptionOffset(9000); },
       [](UserRecord& r) { r.setDescriptionOffset(8000); },
       {UserField::descriptionOffset}},
      {"flag and key bits merge bit by bit",
       [](UserRecord& r) {
         // From 0x11 the operator sets 0x04 and the node clears 0x10, which leaves 0x05. Neither
         // touched the other's bit, so no conflict is named.
         r.setFlags1(0x11 | 0x04);
         r.setFlags2(0x8003 & ~0x0001);
         r.setKeys(0x00010001 | 0x80000000);
       },
       [](UserRecord& r) {
         r.setFlags1(0x11 & ~0x10);
         r.setFlags2(0x8003 | 0x0100);
         r.setKeys(0x00010001 & ~0x00010000);
       },
       [](UserRecord& r) {
         r.setFlags1(0x01 | 0x04);
         // The operator clears 0x0001 and the node sets 0x0100 in 0x8003, giving 0x8102.
         r.setFlags2(0x8102);
         r.setKeys(0x80000001);
       },
       {}},
      {"a new plain password keeps the operator's clear encryption bit",
       [](UserRecord& r) { r.setPassword("sesame"); },
       [](UserRecord& r) {
         // The encryption bit has to follow the password it describes. Merged like the other flag
         // bits, the node's set bit would win here and mark the operator's plain text as a digest.
         r.setPassword(std::string(16, '\xA5'));
         r.setFlags1(0x11 | kEncryptedPassword);
       },
       [](UserRecord& r) { r.setPassword("sesame"); },
       {UserField::password}},
      {"a node's new digest keeps its encryption bit beside the operator's flags",
       [](UserRecord& r) { r.setFlags1(0x11 | 0x08); },
       [](UserRecord& r) {
         r.setPassword(std::string(16, '\xA5'));
         r.setFlags1(0x11 | kEncryptedPassword);
       },
       [](UserRecord& r) {
         r.setPassword(std::string(16, '\xA5'));
         r.setFlags1(0x11 | 0x08 | kEncryptedPassword);
       },
       {}},
      {"bytes no field names: the operator's change, else the disk's",
       [](UserRecord& r) { r.image()[110] = 0xAA; },
       [](UserRecord& r) {
         // Both sides change byte 110 and the operator's value wins, yet no conflict is listed,
         // since a conflict is told by field and this byte has none. Byte 111 is the node's alone
         // and stays.
         r.image()[110] = 0xBB;
         r.image()[111] = 0xCC;
       },
       [](UserRecord& r) {
         r.image()[110] = 0xAA;
         r.image()[111] = 0xCC;
       },
       {}},
      {"nothing changed by the operator",
       Nothing,
       [](UserRecord& r) { r.setCallsToday(3); },
       [](UserRecord& r) { r.setCallsToday(3); },
       {}},
  };
  for (const RecordLayout* layout : {&kDosLayout, &kLinuxLayout}) {
    for (const MergeCase& c : cases) {
      const UserRecord loaded = Loaded(*layout);
      // All three copies come from the same loaded record, so a byte that no function of the case
      // touches must come out as it was loaded.
      UserRecord edited = loaded, disk = loaded, expected = loaded;
      c.by_operator(edited);
      c.by_node(disk);
      c.expected(expected);

      const RecordMerge merge = MergeRecord(loaded, edited, disk);

      EXPECT_EQ(merge.merged, expected) << c.why << ", " << layout->name;
      EXPECT_EQ(merge.conflicts, c.conflicts) << c.why << ", " << layout->name;
    }
  }
}

// Byte by byte, 30 (0x001E) to 40 (0x0028) beside a node's 300 (0x012C)
// would merge into 296 (0x0128): the high byte, unchanged by the operator,
// would come from the node.
TEST(MergeRecord, ANumberBothChangedIsTheOperatorsWhole) {
  for (const RecordLayout* layout : {&kDosLayout, &kLinuxLayout}) {
    for (const UserField field : {UserField::callCount, UserField::msgsRead}) {
      const auto set = [&](UserRecord& r, std::uint32_t value) {
        // The width comes from the layout at hand, so the value is written whole by the two-byte
        // or the four-byte setter.
        if ((*layout)[field].width == 2) {
          r.SetWord(field, static_cast<std::uint16_t>(value));
        } else {
          r.SetLong(field, value);
        }
      };
      UserRecord loaded = Loaded(*layout);
      set(loaded, 30);
      UserRecord edited = loaded, disk = loaded;
      set(edited, 40);
      set(disk, 300);

      const RecordMerge merge = MergeRecord(loaded, edited, disk);

      // The copies differ in this one field only, so an operator's value taken whole makes the
      // merged record equal to the edited one.
      EXPECT_EQ(merge.merged, edited) << (*layout)[field].name << ", " << layout->name;
      EXPECT_EQ(merge.conflicts, std::vector{field}) << layout->name;
    }
  }
}

}  // namespace
}  // namespace tev
