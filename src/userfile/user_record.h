#pragma once
// One user of the BBS's user file: the 460-byte image that the program reads
// and writes, with a named accessor for every field it uses. Numbers are
// little-endian at fixed offsets; bytes that no accessor names are carried
// through untouched.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tev {

// A DOS date word (day bits 0-4, month 5-8, year - 1980 9-15) and a DOS time
// word (seconds / 2 bits 0-4, minutes 5-10, hours 11-15). Day 0: no date.
struct DateStamp {
  std::uint16_t date = 0;
  std::uint16_t time = 0;
  bool operator==(const DateStamp&) const = default;
  int Day() const { return date & 0x1F; }
  int Month() const { return (date >> 5) & 0x0F; }
  int Year() const { return 1980 + (date >> 9); }
  int Hours() const { return time >> 11; }
  int Minutes() const { return (time >> 5) & 0x3F; }
  int Seconds() const { return (time & 0x1F) * 2; }
};

// Record states.
inline constexpr std::uint16_t kStateNormal = 0, kStateDeleted = 1, kStatePermanent = 2,
                               kStateTagged = 4;

class UserRecord {
 public:
  static constexpr std::size_t kSize = 460;

  std::array<std::uint8_t, kSize> bytes{};

  std::string userName() const { return Text(0, 36); }
  void setUserName(std::string_view v) { SetText(0, 36, v); }
  std::string city() const { return Text(36, 36); }
  void setCity(std::string_view v) { SetText(36, 36, v); }
  std::string alias() const { return Text(72, 21); }
  void setAlias(std::string_view v) { SetText(72, 21, v); }
  std::string phone() const { return Text(93, 15); }
  void setPhone(std::string_view v) { SetText(93, 15, v); }
  std::uint16_t lastReadIndex() const { return Word(108); }
  void setLastReadIndex(std::uint16_t v) { SetWord(108, v); }
  std::string password() const { return Text(112, 16); }
  void setPassword(std::string_view v) { SetText(112, 16, v); }
  std::uint16_t callCount() const { return Word(128); }
  void setCallCount(std::uint16_t v) { SetWord(128, v); }
  std::uint8_t helpLevel() const { return Byte(130); }
  void setHelpLevel(std::uint8_t v) { SetByte(130, v); }
  std::uint8_t videoMode() const { return Byte(133); }
  void setVideoMode(std::uint8_t v) { SetByte(133, v); }
  std::uint8_t nulls() const { return Byte(134); }
  void setNulls(std::uint8_t v) { SetByte(134, v); }
  std::uint8_t flags1() const { return Byte(135); }
  void setFlags1(std::uint8_t v) { SetByte(135, v); }
  std::uint16_t dobYear() const { return Word(136); }
  void setDobYear(std::uint16_t v) { SetWord(136, v); }
  std::uint16_t flags2() const { return Word(138); }
  void setFlags2(std::uint16_t v) { SetWord(138, v); }
  std::uint16_t classOldLevel() const { return Word(140); }
  void setClassOldLevel(std::uint16_t v) { SetWord(140, v); }
  std::string dataPhone() const { return Text(142, 19); }
  void setDataPhone(std::string_view v) { SetText(142, 19, v); }
  std::uint8_t recordLength20() const { return Byte(161); }
  void setRecordLength20(std::uint8_t v) { SetByte(161, v); }
  std::uint16_t timeToday() const { return Word(162); }
  void setTimeToday(std::uint16_t v) { SetWord(162, v); }
  std::uint16_t recordState() const { return Word(164); }
  void setRecordState(std::uint16_t v) { SetWord(164, v); }
  std::int32_t msgsWritten() const { return static_cast<std::int32_t>(Long(166)); }
  void setMsgsWritten(std::int32_t v) { SetLong(166, static_cast<std::uint32_t>(v)); }
  std::int32_t msgsRead() const { return static_cast<std::int32_t>(Long(170)); }
  void setMsgsRead(std::int32_t v) { SetLong(170, static_cast<std::uint32_t>(v)); }
  std::uint8_t screenWidth() const { return Byte(174); }
  void setScreenWidth(std::uint8_t v) { SetByte(174, v); }
  std::uint8_t screenLength() const { return Byte(175); }
  void setScreenLength(std::uint8_t v) { SetByte(175, v); }
  std::uint16_t matrixCredit() const { return Word(176); }
  void setMatrixCredit(std::uint16_t v) { SetWord(176, v); }
  std::uint16_t matrixDebit() const { return Word(178); }
  void setMatrixDebit(std::uint16_t v) { SetWord(178, v); }
  std::uint16_t expiryDemoteLevel() const { return Word(180); }
  void setExpiryDemoteLevel(std::uint16_t v) { SetWord(180, v); }
  DateStamp expiryDate() const { return Stamp(182); }
  void setExpiryDate(DateStamp v) { SetStamp(182, v); }
  std::int32_t expiryMinutes() const { return static_cast<std::int32_t>(Long(186)); }
  void setExpiryMinutes(std::int32_t v) { SetLong(186, static_cast<std::uint32_t>(v)); }
  std::uint8_t expiryFlags() const { return Byte(190); }
  void setExpiryFlags(std::uint8_t v) { SetByte(190, v); }
  std::uint8_t sex() const { return Byte(191); }
  void setSex(std::uint8_t v) { SetByte(191, v); }
  DateStamp lastCallStamp() const { return Stamp(192); }
  void setLastCallStamp(DateStamp v) { SetStamp(192, v); }
  std::uint32_t keys() const { return Long(196); }
  void setKeys(std::uint32_t v) { SetLong(196, v); }
  std::uint8_t language() const { return Byte(200); }
  void setLanguage(std::uint8_t v) { SetByte(200, v); }
  std::uint8_t protocol() const { return Byte(201); }
  void setProtocol(std::uint8_t v) { SetByte(201, v); }
  std::int32_t kbUploaded() const { return static_cast<std::int32_t>(Long(202)); }
  void setKbUploaded(std::int32_t v) { SetLong(202, static_cast<std::uint32_t>(v)); }
  std::int32_t kbDownloaded() const { return static_cast<std::int32_t>(Long(206)); }
  void setKbDownloaded(std::int32_t v) { SetLong(206, static_cast<std::uint32_t>(v)); }
  std::int32_t kbDownloadedToday() const { return static_cast<std::int32_t>(Long(210)); }
  void setKbDownloadedToday(std::int32_t v) { SetLong(210, static_cast<std::uint32_t>(v)); }
  std::uint16_t callsToday() const { return Word(232); }
  void setCallsToday(std::uint16_t v) { SetWord(232, v); }
  std::uint8_t compressor() const { return Byte(234); }
  void setCompressor(std::uint8_t v) { SetByte(234, v); }
  std::int32_t descriptionOffset() const { return static_cast<std::int32_t>(Long(236)); }
  void setDescriptionOffset(std::int32_t v) { SetLong(236, static_cast<std::uint32_t>(v)); }
  DateStamp firstCallStamp() const { return Stamp(240); }
  void setFirstCallStamp(DateStamp v) { SetStamp(240, v); }
  DateStamp passwordChangeStamp() const { return Stamp(244); }
  void setPasswordChangeStamp(DateStamp v) { SetStamp(244, v); }
  std::int32_t filesUploaded() const { return static_cast<std::int32_t>(Long(248)); }
  void setFilesUploaded(std::int32_t v) { SetLong(248, static_cast<std::uint32_t>(v)); }
  std::int32_t filesDownloaded() const { return static_cast<std::int32_t>(Long(252)); }
  void setFilesDownloaded(std::int32_t v) { SetLong(252, static_cast<std::uint32_t>(v)); }
  std::int32_t filesDownloadedToday() const { return static_cast<std::int32_t>(Long(256)); }
  void setFilesDownloadedToday(std::int32_t v) { SetLong(256, static_cast<std::uint32_t>(v)); }
  std::uint16_t timeCredit() const { return Word(260); }
  void setTimeCredit(std::uint16_t v) { SetWord(260, v); }
  std::string msgArea() const { return Text(262, 64); }
  void setMsgArea(std::string_view v) { SetText(262, 64, v); }
  std::string fileArea() const { return Text(326, 64); }
  void setFileArea(std::string_view v) { SetText(326, 64, v); }
  std::uint8_t dobDay() const { return Byte(390); }
  void setDobDay(std::uint8_t v) { SetByte(390, v); }
  std::uint8_t dobMonth() const { return Byte(391); }
  void setDobMonth(std::uint8_t v) { SetByte(391, v); }
  std::int32_t pointCredit() const { return static_cast<std::int32_t>(Long(392)); }
  void setPointCredit(std::int32_t v) { SetLong(392, static_cast<std::uint32_t>(v)); }
  std::int32_t pointDebit() const { return static_cast<std::int32_t>(Long(396)); }
  void setPointDebit(std::int32_t v) { SetLong(396, static_cast<std::uint32_t>(v)); }
  DateStamp lastFileScanStamp() const { return Stamp(400); }
  void setLastFileScanStamp(DateStamp v) { SetStamp(400, v); }
  std::uint16_t accessLevel() const { return Word(404); }
  void setAccessLevel(std::uint16_t v) { SetWord(404, v); }

  // Raw access at an offset, for the fields above and for whole-file work.
  std::uint8_t Byte(std::size_t offset) const { return bytes[offset]; }
  void SetByte(std::size_t offset, std::uint8_t v) { bytes[offset] = v; }
  std::uint16_t Word(std::size_t offset) const {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
  }
  void SetWord(std::size_t offset, std::uint16_t v) {
    bytes[offset] = static_cast<std::uint8_t>(v);
    bytes[offset + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  std::uint32_t Long(std::size_t offset) const {
    return static_cast<std::uint32_t>(Word(offset)) |
           (static_cast<std::uint32_t>(Word(offset + 2)) << 16);
  }
  void SetLong(std::size_t offset, std::uint32_t v) {
    SetWord(offset, static_cast<std::uint16_t>(v));
    SetWord(offset + 2, static_cast<std::uint16_t>(v >> 16));
  }
  DateStamp Stamp(std::size_t offset) const { return {Word(offset), Word(offset + 2)}; }
  void SetStamp(std::size_t offset, DateStamp v) {
    SetWord(offset, v.date);
    SetWord(offset + 2, v.time);
  }
  // The field's bytes as stored, NULs included.
  std::string Text(std::size_t offset, std::size_t width) const {
    return std::string(reinterpret_cast<const char*>(bytes.data() + offset), width);
  }
  // Stores exactly width bytes: the text cut, or padded with NULs.
  void SetText(std::size_t offset, std::size_t width, std::string_view v) {
    for (std::size_t i = 0; i < width; ++i) {
      bytes[offset + i] = i < v.size() ? static_cast<std::uint8_t>(v[i]) : 0;
    }
  }

  bool operator==(const UserRecord&) const = default;
};

// Field offsets, for code that addresses fields by position (sorting, the
// full-record editor's grid).
namespace user_field {
enum : std::size_t {
  userName = 0,
  city = 36,
  alias = 72,
  phone = 93,
  lastReadIndex = 108,
  password = 112,
  callCount = 128,
  helpLevel = 130,
  videoMode = 133,
  nulls = 134,
  flags1 = 135,
  dobYear = 136,
  flags2 = 138,
  classOldLevel = 140,
  dataPhone = 142,
  recordLength20 = 161,
  timeToday = 162,
  recordState = 164,
  msgsWritten = 166,
  msgsRead = 170,
  screenWidth = 174,
  screenLength = 175,
  matrixCredit = 176,
  matrixDebit = 178,
  expiryDemoteLevel = 180,
  expiryDate = 182,
  expiryMinutes = 186,
  expiryFlags = 190,
  sex = 191,
  lastCallStamp = 192,
  keys = 196,
  language = 200,
  protocol = 201,
  kbUploaded = 202,
  kbDownloaded = 206,
  kbDownloadedToday = 210,
  callsToday = 232,
  compressor = 234,
  descriptionOffset = 236,
  firstCallStamp = 240,
  passwordChangeStamp = 244,
  filesUploaded = 248,
  filesDownloaded = 252,
  filesDownloadedToday = 256,
  timeCredit = 260,
  msgArea = 262,
  fileArea = 326,
  dobDay = 390,
  dobMonth = 391,
  pointCredit = 392,
  pointDebit = 396,
  lastFileScanStamp = 400,
  accessLevel = 404,
};
}  // namespace user_field

}  // namespace tev
