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

// Field offsets; the accessors below and the code that addresses fields by
// position (the full-record editor's grid) both use them.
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

class UserRecord {
 public:
  static constexpr std::size_t kSize = 460;

  std::array<std::uint8_t, kSize> bytes{};

  std::string userName() const { return Text(user_field::userName, 36); }
  void setUserName(std::string_view v) { SetText(user_field::userName, 36, v); }
  std::string city() const { return Text(user_field::city, 36); }
  void setCity(std::string_view v) { SetText(user_field::city, 36, v); }
  std::string alias() const { return Text(user_field::alias, 21); }
  void setAlias(std::string_view v) { SetText(user_field::alias, 21, v); }
  std::string phone() const { return Text(user_field::phone, 15); }
  void setPhone(std::string_view v) { SetText(user_field::phone, 15, v); }
  std::uint16_t lastReadIndex() const { return Word(user_field::lastReadIndex); }
  void setLastReadIndex(std::uint16_t v) { SetWord(user_field::lastReadIndex, v); }
  std::string password() const { return Text(user_field::password, 16); }
  void setPassword(std::string_view v) { SetText(user_field::password, 16, v); }
  std::uint16_t callCount() const { return Word(user_field::callCount); }
  void setCallCount(std::uint16_t v) { SetWord(user_field::callCount, v); }
  std::uint8_t helpLevel() const { return Byte(user_field::helpLevel); }
  void setHelpLevel(std::uint8_t v) { SetByte(user_field::helpLevel, v); }
  std::uint8_t videoMode() const { return Byte(user_field::videoMode); }
  void setVideoMode(std::uint8_t v) { SetByte(user_field::videoMode, v); }
  std::uint8_t nulls() const { return Byte(user_field::nulls); }
  void setNulls(std::uint8_t v) { SetByte(user_field::nulls, v); }
  std::uint8_t flags1() const { return Byte(user_field::flags1); }
  void setFlags1(std::uint8_t v) { SetByte(user_field::flags1, v); }
  std::uint16_t dobYear() const { return Word(user_field::dobYear); }
  void setDobYear(std::uint16_t v) { SetWord(user_field::dobYear, v); }
  std::uint16_t flags2() const { return Word(user_field::flags2); }
  void setFlags2(std::uint16_t v) { SetWord(user_field::flags2, v); }
  std::uint16_t classOldLevel() const { return Word(user_field::classOldLevel); }
  void setClassOldLevel(std::uint16_t v) { SetWord(user_field::classOldLevel, v); }
  std::string dataPhone() const { return Text(user_field::dataPhone, 19); }
  void setDataPhone(std::string_view v) { SetText(user_field::dataPhone, 19, v); }
  std::uint8_t recordLength20() const { return Byte(user_field::recordLength20); }
  void setRecordLength20(std::uint8_t v) { SetByte(user_field::recordLength20, v); }
  std::uint16_t timeToday() const { return Word(user_field::timeToday); }
  void setTimeToday(std::uint16_t v) { SetWord(user_field::timeToday, v); }
  std::uint16_t recordState() const { return Word(user_field::recordState); }
  void setRecordState(std::uint16_t v) { SetWord(user_field::recordState, v); }
  std::int32_t msgsWritten() const {
    return static_cast<std::int32_t>(Long(user_field::msgsWritten));
  }
  void setMsgsWritten(std::int32_t v) {
    SetLong(user_field::msgsWritten, static_cast<std::uint32_t>(v));
  }
  std::int32_t msgsRead() const { return static_cast<std::int32_t>(Long(user_field::msgsRead)); }
  void setMsgsRead(std::int32_t v) { SetLong(user_field::msgsRead, static_cast<std::uint32_t>(v)); }
  std::uint8_t screenWidth() const { return Byte(user_field::screenWidth); }
  void setScreenWidth(std::uint8_t v) { SetByte(user_field::screenWidth, v); }
  std::uint8_t screenLength() const { return Byte(user_field::screenLength); }
  void setScreenLength(std::uint8_t v) { SetByte(user_field::screenLength, v); }
  std::uint16_t matrixCredit() const { return Word(user_field::matrixCredit); }
  void setMatrixCredit(std::uint16_t v) { SetWord(user_field::matrixCredit, v); }
  std::uint16_t matrixDebit() const { return Word(user_field::matrixDebit); }
  void setMatrixDebit(std::uint16_t v) { SetWord(user_field::matrixDebit, v); }
  std::uint16_t expiryDemoteLevel() const { return Word(user_field::expiryDemoteLevel); }
  void setExpiryDemoteLevel(std::uint16_t v) { SetWord(user_field::expiryDemoteLevel, v); }
  DateStamp expiryDate() const { return Stamp(user_field::expiryDate); }
  void setExpiryDate(DateStamp v) { SetStamp(user_field::expiryDate, v); }
  std::int32_t expiryMinutes() const {
    return static_cast<std::int32_t>(Long(user_field::expiryMinutes));
  }
  void setExpiryMinutes(std::int32_t v) {
    SetLong(user_field::expiryMinutes, static_cast<std::uint32_t>(v));
  }
  std::uint8_t expiryFlags() const { return Byte(user_field::expiryFlags); }
  void setExpiryFlags(std::uint8_t v) { SetByte(user_field::expiryFlags, v); }
  std::uint8_t sex() const { return Byte(user_field::sex); }
  void setSex(std::uint8_t v) { SetByte(user_field::sex, v); }
  DateStamp lastCallStamp() const { return Stamp(user_field::lastCallStamp); }
  void setLastCallStamp(DateStamp v) { SetStamp(user_field::lastCallStamp, v); }
  std::uint32_t keys() const { return Long(user_field::keys); }
  void setKeys(std::uint32_t v) { SetLong(user_field::keys, v); }
  std::uint8_t language() const { return Byte(user_field::language); }
  void setLanguage(std::uint8_t v) { SetByte(user_field::language, v); }
  std::uint8_t protocol() const { return Byte(user_field::protocol); }
  void setProtocol(std::uint8_t v) { SetByte(user_field::protocol, v); }
  std::int32_t kbUploaded() const {
    return static_cast<std::int32_t>(Long(user_field::kbUploaded));
  }
  void setKbUploaded(std::int32_t v) {
    SetLong(user_field::kbUploaded, static_cast<std::uint32_t>(v));
  }
  std::int32_t kbDownloaded() const {
    return static_cast<std::int32_t>(Long(user_field::kbDownloaded));
  }
  void setKbDownloaded(std::int32_t v) {
    SetLong(user_field::kbDownloaded, static_cast<std::uint32_t>(v));
  }
  std::int32_t kbDownloadedToday() const {
    return static_cast<std::int32_t>(Long(user_field::kbDownloadedToday));
  }
  void setKbDownloadedToday(std::int32_t v) {
    SetLong(user_field::kbDownloadedToday, static_cast<std::uint32_t>(v));
  }
  std::uint16_t callsToday() const { return Word(user_field::callsToday); }
  void setCallsToday(std::uint16_t v) { SetWord(user_field::callsToday, v); }
  std::uint8_t compressor() const { return Byte(user_field::compressor); }
  void setCompressor(std::uint8_t v) { SetByte(user_field::compressor, v); }
  std::int32_t descriptionOffset() const {
    return static_cast<std::int32_t>(Long(user_field::descriptionOffset));
  }
  void setDescriptionOffset(std::int32_t v) {
    SetLong(user_field::descriptionOffset, static_cast<std::uint32_t>(v));
  }
  DateStamp firstCallStamp() const { return Stamp(user_field::firstCallStamp); }
  void setFirstCallStamp(DateStamp v) { SetStamp(user_field::firstCallStamp, v); }
  DateStamp passwordChangeStamp() const { return Stamp(user_field::passwordChangeStamp); }
  void setPasswordChangeStamp(DateStamp v) { SetStamp(user_field::passwordChangeStamp, v); }
  std::int32_t filesUploaded() const {
    return static_cast<std::int32_t>(Long(user_field::filesUploaded));
  }
  void setFilesUploaded(std::int32_t v) {
    SetLong(user_field::filesUploaded, static_cast<std::uint32_t>(v));
  }
  std::int32_t filesDownloaded() const {
    return static_cast<std::int32_t>(Long(user_field::filesDownloaded));
  }
  void setFilesDownloaded(std::int32_t v) {
    SetLong(user_field::filesDownloaded, static_cast<std::uint32_t>(v));
  }
  std::int32_t filesDownloadedToday() const {
    return static_cast<std::int32_t>(Long(user_field::filesDownloadedToday));
  }
  void setFilesDownloadedToday(std::int32_t v) {
    SetLong(user_field::filesDownloadedToday, static_cast<std::uint32_t>(v));
  }
  std::uint16_t timeCredit() const { return Word(user_field::timeCredit); }
  void setTimeCredit(std::uint16_t v) { SetWord(user_field::timeCredit, v); }
  std::string msgArea() const { return Text(user_field::msgArea, 64); }
  void setMsgArea(std::string_view v) { SetText(user_field::msgArea, 64, v); }
  std::string fileArea() const { return Text(user_field::fileArea, 64); }
  void setFileArea(std::string_view v) { SetText(user_field::fileArea, 64, v); }
  std::uint8_t dobDay() const { return Byte(user_field::dobDay); }
  void setDobDay(std::uint8_t v) { SetByte(user_field::dobDay, v); }
  std::uint8_t dobMonth() const { return Byte(user_field::dobMonth); }
  void setDobMonth(std::uint8_t v) { SetByte(user_field::dobMonth, v); }
  std::int32_t pointCredit() const {
    return static_cast<std::int32_t>(Long(user_field::pointCredit));
  }
  void setPointCredit(std::int32_t v) {
    SetLong(user_field::pointCredit, static_cast<std::uint32_t>(v));
  }
  std::int32_t pointDebit() const {
    return static_cast<std::int32_t>(Long(user_field::pointDebit));
  }
  void setPointDebit(std::int32_t v) {
    SetLong(user_field::pointDebit, static_cast<std::uint32_t>(v));
  }
  DateStamp lastFileScanStamp() const { return Stamp(user_field::lastFileScanStamp); }
  void setLastFileScanStamp(DateStamp v) { SetStamp(user_field::lastFileScanStamp, v); }
  std::uint16_t accessLevel() const { return Word(user_field::accessLevel); }
  void setAccessLevel(std::uint16_t v) { SetWord(user_field::accessLevel, v); }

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

}  // namespace tev
