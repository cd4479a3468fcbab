// The user record's layout pinned by its numbers. The program, the tree
// builder and the other tests all address fields through the same
// constants, so a wrong offset there would pass everywhere else: here every
// field is written through its accessor and found at the offset and width
// the BBS gives it, written out as numbers.
#include "userfile/user_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tev {
namespace {

enum class Kind { kByte, kWord, kLong, kStamp, kText };

struct Field {
  const char* name;
  std::size_t constant;  // the program's offset
  std::size_t offset;    // the BBS's
  Kind kind;
  std::size_t width;  // bytes
  std::function<void(UserRecord&)> set;
};

constexpr std::uint8_t kByte = 0xA5;
constexpr std::uint16_t kWord = 0xA5B6;
constexpr std::uint32_t kLong = 0xA1B2C3D4;
constexpr DateStamp kStamp{0xA5B6, 0xC7D8};
const std::string kText = std::string(64, 'x');

// The bytes each setter above leaves, little-endian.
std::vector<std::uint8_t> Expected(Kind kind, std::size_t width) {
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
  return {};
}

std::string Text(std::size_t width) {
  return kText.substr(0, width);
}

using K = Kind;
namespace f = user_field;
const auto kSigned = static_cast<std::int32_t>(kLong);

const Field kFields[] = {
    {"userName", f::userName, 0, K::kText, 36, [](UserRecord& r) { r.setUserName(Text(36)); }},
    {"city", f::city, 36, K::kText, 36, [](UserRecord& r) { r.setCity(Text(36)); }},
    {"alias", f::alias, 72, K::kText, 21, [](UserRecord& r) { r.setAlias(Text(21)); }},
    {"phone", f::phone, 93, K::kText, 15, [](UserRecord& r) { r.setPhone(Text(15)); }},
    {"lastReadIndex", f::lastReadIndex, 108, K::kWord, 2,
     [](UserRecord& r) { r.setLastReadIndex(kWord); }},
    {"password", f::password, 112, K::kText, 16, [](UserRecord& r) { r.setPassword(Text(16)); }},
    {"callCount", f::callCount, 128, K::kWord, 2, [](UserRecord& r) { r.setCallCount(kWord); }},
    {"helpLevel", f::helpLevel, 130, K::kByte, 1, [](UserRecord& r) { r.setHelpLevel(kByte); }},
    {"videoMode", f::videoMode, 133, K::kByte, 1, [](UserRecord& r) { r.setVideoMode(kByte); }},
    {"nulls", f::nulls, 134, K::kByte, 1, [](UserRecord& r) { r.setNulls(kByte); }},
    {"flags1", f::flags1, 135, K::kByte, 1, [](UserRecord& r) { r.setFlags1(kByte); }},
    {"dobYear", f::dobYear, 136, K::kWord, 2, [](UserRecord& r) { r.setDobYear(kWord); }},
    {"flags2", f::flags2, 138, K::kWord, 2, [](UserRecord& r) { r.setFlags2(kWord); }},
    {"classOldLevel", f::classOldLevel, 140, K::kWord, 2,
     [](UserRecord& r) { r.setClassOldLevel(kWord); }},
    {"dataPhone", f::dataPhone, 142, K::kText, 19, [](UserRecord& r) { r.setDataPhone(Text(19)); }},
    {"recordLength20", f::recordLength20, 161, K::kByte, 1,
     [](UserRecord& r) { r.setRecordLength20(kByte); }},
    {"timeToday", f::timeToday, 162, K::kWord, 2, [](UserRecord& r) { r.setTimeToday(kWord); }},
    {"recordState", f::recordState, 164, K::kWord, 2,
     [](UserRecord& r) { r.setRecordState(kWord); }},
    {"msgsWritten", f::msgsWritten, 166, K::kLong, 4,
     [](UserRecord& r) { r.setMsgsWritten(kSigned); }},
    {"msgsRead", f::msgsRead, 170, K::kLong, 4, [](UserRecord& r) { r.setMsgsRead(kSigned); }},
    {"screenWidth", f::screenWidth, 174, K::kByte, 1,
     [](UserRecord& r) { r.setScreenWidth(kByte); }},
    {"screenLength", f::screenLength, 175, K::kByte, 1,
     [](UserRecord& r) { r.setScreenLength(kByte); }},
    {"matrixCredit", f::matrixCredit, 176, K::kWord, 2,
     [](UserRecord& r) { r.setMatrixCredit(kWord); }},
    {"matrixDebit", f::matrixDebit, 178, K::kWord, 2,
     [](UserRecord& r) { r.setMatrixDebit(kWord); }},
    {"expiryDemoteLevel", f::expiryDemoteLevel, 180, K::kWord, 2,
     [](UserRecord& r) { r.setExpiryDemoteLevel(kWord); }},
    {"expiryDate", f::expiryDate, 182, K::kStamp, 4,
     [](UserRecord& r) { r.setExpiryDate(kStamp); }},
    {"expiryMinutes", f::expiryMinutes, 186, K::kLong, 4,
     [](UserRecord& r) { r.setExpiryMinutes(kSigned); }},
    {"expiryFlags", f::expiryFlags, 190, K::kByte, 1,
     [](UserRecord& r) { r.setExpiryFlags(kByte); }},
    {"sex", f::sex, 191, K::kByte, 1, [](UserRecord& r) { r.setSex(kByte); }},
    {"lastCallStamp", f::lastCallStamp, 192, K::kStamp, 4,
     [](UserRecord& r) { r.setLastCallStamp(kStamp); }},
    {"keys", f::keys, 196, K::kLong, 4, [](UserRecord& r) { r.setKeys(kLong); }},
    {"language", f::language, 200, K::kByte, 1, [](UserRecord& r) { r.setLanguage(kByte); }},
    {"protocol", f::protocol, 201, K::kByte, 1, [](UserRecord& r) { r.setProtocol(kByte); }},
    {"kbUploaded", f::kbUploaded, 202, K::kLong, 4,
     [](UserRecord& r) { r.setKbUploaded(kSigned); }},
    {"kbDownloaded", f::kbDownloaded, 206, K::kLong, 4,
     [](UserRecord& r) { r.setKbDownloaded(kSigned); }},
    {"kbDownloadedToday", f::kbDownloadedToday, 210, K::kLong, 4,
     [](UserRecord& r) { r.setKbDownloadedToday(kSigned); }},
    {"callsToday", f::callsToday, 232, K::kWord, 2, [](UserRecord& r) { r.setCallsToday(kWord); }},
    {"compressor", f::compressor, 234, K::kByte, 1, [](UserRecord& r) { r.setCompressor(kByte); }},
    {"descriptionOffset", f::descriptionOffset, 236, K::kLong, 4,
     [](UserRecord& r) { r.setDescriptionOffset(kSigned); }},
    {"firstCallStamp", f::firstCallStamp, 240, K::kStamp, 4,
     [](UserRecord& r) { r.setFirstCallStamp(kStamp); }},
    {"passwordChangeStamp", f::passwordChangeStamp, 244, K::kStamp, 4,
     [](UserRecord& r) { r.setPasswordChangeStamp(kStamp); }},
    {"filesUploaded", f::filesUploaded, 248, K::kLong, 4,
     [](UserRecord& r) { r.setFilesUploaded(kSigned); }},
    {"filesDownloaded", f::filesDownloaded, 252, K::kLong, 4,
     [](UserRecord& r) { r.setFilesDownloaded(kSigned); }},
    {"filesDownloadedToday", f::filesDownloadedToday, 256, K::kLong, 4,
     [](UserRecord& r) { r.setFilesDownloadedToday(kSigned); }},
    {"timeCredit", f::timeCredit, 260, K::kWord, 2, [](UserRecord& r) { r.setTimeCredit(kWord); }},
    {"msgArea", f::msgArea, 262, K::kText, 64, [](UserRecord& r) { r.setMsgArea(Text(64)); }},
    {"fileArea", f::fileArea, 326, K::kText, 64, [](UserRecord& r) { r.setFileArea(Text(64)); }},
    {"dobDay", f::dobDay, 390, K::kByte, 1, [](UserRecord& r) { r.setDobDay(kByte); }},
    {"dobMonth", f::dobMonth, 391, K::kByte, 1, [](UserRecord& r) { r.setDobMonth(kByte); }},
    {"pointCredit", f::pointCredit, 392, K::kLong, 4,
     [](UserRecord& r) { r.setPointCredit(kSigned); }},
    {"pointDebit", f::pointDebit, 396, K::kLong, 4,
     [](UserRecord& r) { r.setPointDebit(kSigned); }},
    {"lastFileScanStamp", f::lastFileScanStamp, 400, K::kStamp, 4,
     [](UserRecord& r) { r.setLastFileScanStamp(kStamp); }},
    {"accessLevel", f::accessLevel, 404, K::kWord, 2,
     [](UserRecord& r) { r.setAccessLevel(kWord); }},
};

TEST(UserRecordLayout, EveryFieldLiesAtItsOffsetInItsWidth) {
  EXPECT_EQ(UserRecord::kSize, 460u);
  for (const Field& field : kFields) {
    SCOPED_TRACE(field.name);
    EXPECT_EQ(field.constant, field.offset);
    UserRecord record;
    field.set(record);
    const std::vector<std::uint8_t> expected = Expected(field.kind, field.width);
    ASSERT_EQ(expected.size(), field.width);
    for (std::size_t at = 0; at < UserRecord::kSize; ++at) {
      const bool inside = at >= field.offset && at < field.offset + field.width;
      EXPECT_EQ(record.bytes[at], inside ? expected[at - field.offset] : 0) << "byte " << at;
    }
  }
}

TEST(UserRecordLayout, FieldsDoNotOverlap) {
  for (std::size_t i = 1; i < std::size(kFields); ++i) {
    EXPECT_LE(kFields[i - 1].offset + kFields[i - 1].width, kFields[i].offset) << kFields[i].name;
  }
  const Field& last = kFields[std::size(kFields) - 1];
  EXPECT_LE(last.offset + last.width, UserRecord::kSize);
}

}  // namespace
}  // namespace tev
