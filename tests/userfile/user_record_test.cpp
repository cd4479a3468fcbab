// The user record's layouts pinned by the BBS's own listing of its record
// (tests/data/real-bbs-written/layout.txt, made from the BBS's struct as its
// two builds lay it out). The program, the tree builder and the other tests
// all find fields through the layout tables, so a wrong offset there would
// pass everywhere else: here every field is written through its accessor
// and found at the offset and in the width the listing gives it.
#include "userfile/user_record.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/real_bbs.h"

namespace tev {
namespace {

// Each setter in kFields puts a known value into a blank record, and the test then walks the whole
// image to see that the value lies at the listed offset and that all other bytes are still zero.
// Kind ties a setter to the bytes it should leave, which Expected spells out. BbsListing supplies
// the widths and offsets from outside the program, so the layout tables are not checked against
// themselves. A second test needs no listing and checks that neighbouring fields keep clear of
// each other.
enum class Kind { kByte, kWord, kLong, kStamp, kText };

// The name does double duty: it is the key into the listing and must equal the name in the layout
// table at the same index.
struct Field {
  const char* name;
  Kind kind;
  std::function<void(UserRecord&)> set;
};

// No byte in these values is zero, so each one stands out from the blank record, and the bytes
// within a value differ, so a swapped order shows. They may share their names with the enumerators
// because Kind is a scoped enum.
constexpr std::uint8_t kByte = 0xA5;
constexpr std::uint16_t kWord = 0xA5B6;
constexpr std::uint32_t kLong = 0xA1B2C3D4;
// The two words are stored in this order, each low byte first: B6 A5, then D8 C7.
constexpr DateStamp kStamp{0xA5B6, 0xC7D8};
// Longer than any text field: the setter cuts it to the field's width.
const std::string kText = std::string(80, 'x');

// The bytes each setter below leaves, little-endian.
std::vector<std::uint8_t> Expected(Kind kind, std::size_t width) {
  // Only text uses the width. The other kinds have a fixed size, which the caller compares with
  // the listed width. Text is expected to fill its field to the last byte, with no terminating
  // zero.
  switch (kind) {
    case Kind::kByte:
      return {kByte};
    case Kind::kWord:
      return {0xB6, 0xA5};
    case Kind::kLong:
      return {0xD4, 0xC3, 0xB2, 0xA1};
    case Kind::kStamp:
      return {0xB6, 0xA5, 0xD8, 0xC7};
    case Kind::kText:
      return std::vector<std::uint8_t>(width, 'x');
  }
  // Every enumerator returns above, but running off the end of the function would be undefined. An
  // empty result fails the caller's size check.
  return {};
}

using K = Kind;
// The value is above the signed maximum, so it becomes -1582119980 with the same 32 bits. Signed
// and unsigned fields can therefore share the expected bytes of Kind::kLong.
const auto kSigned = static_cast<std::int32_t>(kLong);

// The order must be that of the layout tables, because the test pairs entry n here with
// layout->fields[n]. A new field goes in at the same position in both, and needs a row in the
// listing.
const Field kFields[] = {
    {"userName", K::kText, [](UserRecord& r) { r.setUserName(kText); }},
    {"city", K::kText, [](UserRecord& r) { r.setCity(kText); }},
    {"alias", K::kText, [](UserRecord& r) { r.setAlias(kText); }},
    {"phone", K::kText, [](UserRecord& r) { r.setPhone(kText); }},
    {"lastReadIndex", K::kWord, [](UserRecord& r) { r.setLastReadIndex(kWord); }},
    {"password", K::kText, [](UserRecord& r) { r.setPassword(kText); }},
    {"callCount", K::kWord, [](UserRecord& r) { r.setCallCount(kWord); }},
    {"helpLevel", K::kByte, [](UserRecord& r) { r.setHelpLevel(kByte); }},
    {"videoMode", K::kByte, [](UserRecord& r) { r.setVideoMode(kByte); }},
    {"nulls", K::kByte, [](UserRecord& r) { r.setNulls(kByte); }},
    {"flags1", K::kByte, [](UserRecord& r) { r.setFlags1(kByte); }},
    {"dobYear", K::kWord, [](UserRecord& r) { r.setDobYear(kWord); }},
    {"flags2", K::kWord, [](UserRecord& r) { r.setFlags2(kWord); }},
    {"classOldLevel", K::kWord, [](UserRecord& r) { r.setClassOldLevel(kWord); }},
    {"dataPhone", K::kText, [](UserRecord& r) { r.setDataPhone(kText); }},
    {"recordLength20", K::kByte, [](UserRecord& r) { r.setRecordLength20(kByte); }},
    {"timeToday", K::kWord, [](UserRecord& r) { r.setTimeToday(kWord); }},
    {"recordState", K::kWord, [](UserRecord& r) { r.setRecordState(kWord); }},
    {"msgsWritten", K::kLong, [](UserRecord& r) { r.setMsgsWritten(kSigned); }},
    {"msgsRead", K::kLong, [](UserRecord& r) { r.setMsgsRead(kSigned); }},
    {"screenWidth", K::kByte, [](UserRecord& r) { r.setScreenWidth(kByte); }},
    {"screenLength", K::kByte, [](UserRecord& r) { r.setScreenLength(kByte); }},
    {"matrixCredit", K::kWord, [](UserRecord& r) { r.setMatrixCredit(kWord); }},
    {"matrixDebit", K::kWord, [](UserRecord& r) { r.setMatrixDebit(kWord); }},
    {"expiryDemoteLevel", K::kWord, [](UserRecord& r) { r.setExpiryDemoteLevel(kWord); }},
    {"expiryDate", K::kStamp, [](UserRecord& r) { r.setExpiryDate(kStamp); }},
    {"expiryMinutes", K::kLong, [](UserRecord& r) { r.setExpiryMinutes(kSigned); }},
    {"expiryFlags", K::kByte, [](UserRecord& r) { r.setExpiryFlags(kByte); }},
    {"sex", K::kByte, [](UserRecord& r) { r.setSex(kByte); }},
    {"lastCallStamp", K::kStamp, [](UserRecord& r) { r.setLastCallStamp(kStamp); }},
    {"keys", K::kLong, [](UserRecord& r) { r.setKeys(kLong); }},
    {"language", K::kByte, [](UserRecord& r) { r.setLanguage(kByte); }},
    {"protocol", K::kByte, [](UserRecord& r) { r.setProtocol(kByte); }},
    {"kbUploaded", K::kLong, [](UserRecord& r) { r.setKbUploaded(kSigned); }},
    {"kbDownloaded", K::kLong, [](UserRecord& r) { r.setKbDownloaded(kSigned); }},
    {"kbDownloadedToday", K::kLong, [](UserRecord& r) { r.setKbDownloadedToday(kSigned); }},
    {"callsToday", K::kWord, [](UserRecord& r) { r.setCallsToday(kWord); }},
    {"compressor", K::kByte, [](UserRecord& r) { r.setCompressor(kByte); }},
    {"descriptionOffset", K::kLong, [](UserRecord& r) { r.setDescriptionOffset(kSigned); }},
    {"firstCallStamp", K::kStamp, [](UserRecord& r) { r.setFirstCallStamp(kStamp); }},
    {"passwordChangeStamp", K::kStamp, [](UserRecord& r) { r.setPasswordChangeStamp(kStamp); }},
    {"filesUploaded", K::kLong, [](UserRecord& r) { r.setFilesUploaded(kSigned); }},
    {"filesDownloaded", K::kLong, [](UserRecord& r) { r.setFilesDownloaded(kSigned); }},
    {"filesDownloadedToday", K::kLong, [](UserRecord& r) { r.setFilesDownloadedToday(kSigned); }},
    {"timeCredit", K::kWord, [](UserRecord& r) { r.setTimeCredit(kWord); }},
    {"msgArea", K::kText, [](UserRecord& r) { r.setMsgArea(kText); }},
    {"fileArea", K::kText, [](UserRecord& r) { r.setFileArea(kText); }},
    {"dobDay", K::kByte, [](UserRecord& r) { r.setDobDay(kByte); }},
    {"dobMonth", K::kByte, [](UserRecord& r) { r.setDobMonth(kByte); }},
    {"pointCredit", K::kLong, [](UserRecord& r) { r.setPointCredit(kSigned); }},
    {"pointDebit", K::kLong, [](UserRecord& r) { r.setPointDebit(kSigned); }},
    {"lastFileScanStamp", K::kStamp, [](UserRecord& r) { r.setLastFileScanStamp(kStamp); }},
    {"accessLevel", K::kWord, [](UserRecord& r) { r.setAccessLevel(kWord); }},
};

// A field as the BBS's listing gives it: its width and its offsets in the
// 460-byte (packed) and the 468-byte (Linux) record.
struct Listed {
  // The order matters: BbsListing fills the members by position.
  std::size_t width, packed, aligned;
};

// The listing's rows: "name 460-offset width | member packed unix shift".
std::map<std::string, Listed> BbsListing() {
  // A file that cannot be opened gives no lines and so an empty map, which the test's size check
  // turns into a failure.
  std::ifstream in(testing::kRealBbsWritten / "layout.txt");
  std::map<std::string, Listed> fields;
  for (std::string line; std::getline(in, line);) {
    std::istringstream row(line);
    std::string name, bar, member;
    std::size_t offset, width, packed, aligned;
    // Lines of another shape, such as headings or blanks, fail to parse or lack the bar and are
    // skipped. The last column is not read.
    if (row >> name >> offset >> width >> bar >> member >> packed >> aligned && bar == "|") {
      // A row gives the packed offset twice, before and after the bar, and the two must agree.
      EXPECT_EQ(offset, packed) << name;
      fields[name] = {width, packed, aligned};
    }
  }
  return fields;
}

TEST(UserRecordLayout, EveryFieldLiesWhereTheBbsListsItInBothLayouts) {
  const std::map<std::string, Listed> listing = BbsListing();
  // Equal counts here, together with the lookup of each name below, mean that no listed field goes
  // untested.
  ASSERT_EQ(listing.size(), std::size(kFields));
  EXPECT_EQ(kDosLayout.recordSize, 460u);
  EXPECT_EQ(kLinuxLayout.recordSize, 468u);
  for (const RecordLayout* layout : {&kDosLayout, &kLinuxLayout}) {
    for (std::size_t n = 0; n < std::size(kFields); ++n) {
      const Field& field = kFields[n];
      SCOPED_TRACE(std::string(layout->name) + " " + field.name);
      // Stops the test before at() below, which would throw for a missing name.
      ASSERT_TRUE(listing.contains(field.name));
      const Listed& listed = listing.at(field.name);
      const FieldPlace& place = layout->fields[n];
      EXPECT_EQ(place.name, field.name);
      EXPECT_EQ(place.width, listed.width);
      // The layout is told by its address, so the loop has to hold pointers to the two tables
      // themselves, not copies.
      const std::size_t offset = layout == &kDosLayout ? listed.packed : listed.aligned;
      EXPECT_EQ(place.offset, offset);

      // A fresh record for each field, so that what an earlier setter wrote cannot hide a stray
      // byte.
      UserRecord record(*layout);
      field.set(record);
      const std::vector<std::uint8_t> expected = Expected(field.kind, listed.width);
      // Catches a wrong Kind in the table, such as a word listed with width 4, and keeps the index
      // into expected below within bounds.
      ASSERT_EQ(expected.size(), listed.width);
      ASSERT_EQ(record.image().size(), layout->recordSize);
      for (std::size_t at = 0; at < layout->recordSize; ++at) {
        // The end is exclusive: a word at offset 10 covers bytes 10 and 11, which must hold B6 and
        // A5, while byte 12 must be zero.
        const bool inside = at >= offset && at < offset + listed.width;
        EXPECT_EQ(record.image()[at], inside ? expected[at - offset] : 0) << "byte " << at;
      }
    }
  }
}

TEST(UserRecordLayout, FieldsDoNotOverlap) {
  for (const RecordLayout* layout : {&kDosLayout, &kLinuxLayout}) {
    // Starts at 1 because each field is compared with the one before it. Neighbours are enough: if
    // each field ends before the next begins, no two fields further apart can meet.
    for (std::size_t i = 1; i < kUserFieldCount; ++i) {
      const FieldPlace &before = layout->fields[i - 1], &place = layout->fields[i];
      // Equality is allowed, as a field of width 2 at offset 10 may be followed directly by one at
      // 12. Gaps pass as well, but a table not in rising order of offset fails.
      EXPECT_LE(before.offset + before.width, place.offset) << layout->name << " " << place.name;
    }
  }
}

}  // namespace
}  // namespace tev
