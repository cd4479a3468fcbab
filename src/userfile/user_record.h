/*
 * Holds one user record as raw bytes and reads or writes its fields in place. A record is a buffer
 * and a pointer to a layout; the named accessors are thin wrappers that pass a UserField to one of
 * five typed pairs (byte, word, long, stamp, text), which look up its offset and width. Reads go
 * through a RecordView of the buffer, writes through the private Bytes and Sized. Nothing is
 * decoded ahead or kept apart, so a setter's change shows at once in image(), ready to be written
 * to the file.
 */
#pragma once
// One user of the BBS's user file: the record image exactly as the file
// holds it, in the layout of the BBS build that wrote it, with a named
// accessor for every field TEV uses. Every field is found through the
// layout's table; bytes that no field names are carried through untouched.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "userfile/record_layout.h"
#include "userfile/record_view.h"

namespace tev {

// flags1 bit 6: the password field holds the digest of the password
// (userfile/password_digest.h), not its text.
inline constexpr std::uint8_t kEncryptedPassword = 0x40;

// Record states.
inline constexpr std::uint16_t kStateNormal = 0, kStateDeleted = 1, kStatePermanent = 2,
                               kStateTagged = 4;

// Copying a record copies its bytes but shares the layout, which is held by address and must
// outlive every record that uses it. The setters change only the bytes of their own field: no
// range is checked and no related field is kept in step, so that is up to the caller.
class UserRecord {
 public:
  // An all-zero image in the 460-byte layout, or in the layout given.
  UserRecord() = default;
  // Keeps the address of the layout, so a temporary must not be passed.
  explicit UserRecord(const RecordLayout& layout) : layout_(&layout) {}
  // A copy of the image the view shows.
  explicit UserRecord(RecordView view);
  // The record of the view in another layout, field by field through the
  // two tables: every named field keeps its bytes; bytes no field names are
  // zero.
  static UserRecord InLayout(RecordView view, const RecordLayout& layout);

  const RecordLayout& layout() const { return *layout_; }
  // Looks into this record's own bytes: later changes show through it, and it must not be used
  // once the record is gone.
  RecordView view() const { return {*layout_, image()}; }
  // The whole image, layout().recordSize bytes: what is read from and
  // written to the file.
  std::span<std::uint8_t> image() { return std::span(bytes_).first(layout_->recordSize); }
  // The reading form, which view() uses, and through it every getter.
  std::span<const std::uint8_t> image() const {
    return std::span(bytes_).first(layout_->recordSize);
  }

  // As with every text getter, the string has the field's full width: a shorter name comes back
  // with its padding NULs, so cut it at the first NUL before comparing or showing it.
  std::string userName() const { return Text(UserField::userName); }
  // The name index holds a hash of this field and of alias. Setting either one leaves the index as
  // it was; UpdateIndexEntry brings its entry up to date from the changed record.
  void setUserName(std::string_view v) { SetText(UserField::userName, v); }
  std::string city() const { return Text(UserField::city); }
  // A text that fills the field leaves no room for a NUL, so a reader of the stored bytes must
  // stop at the field's width as well.
  void setCity(std::string_view v) { SetText(UserField::city, v); }
  std::string alias() const { return Text(UserField::alias); }
  void setAlias(std::string_view v) { SetText(UserField::alias, v); }
  std::string phone() const { return Text(UserField::phone); }
  void setPhone(std::string_view v) { SetText(UserField::phone, v); }
  std::uint16_t lastReadIndex() const { return Word(UserField::lastReadIndex); }
  void setLastReadIndex(std::uint16_t v) { SetWord(UserField::lastReadIndex, v); }
  std::string password() const { return Text(UserField::password); }
  // Stores the bytes as given and leaves flags1 alone. Whoever changes between a plain password
  // and a digest must also set or clear kEncryptedPassword there.
  void setPassword(std::string_view v) { SetText(UserField::password, v); }
  std::uint16_t callCount() const { return Word(UserField::callCount); }
  // The parameter is 16 bits wide, so a count kept in a larger type has to be capped first: 65536
  // would arrive as 0.
  void setCallCount(std::uint16_t v) { SetWord(UserField::callCount, v); }
  std::uint8_t helpLevel() const { return Byte(UserField::helpLevel); }
  void setHelpLevel(std::uint8_t v) { SetByte(UserField::helpLevel, v); }
  std::uint8_t videoMode() const { return Byte(UserField::videoMode); }
  void setVideoMode(std::uint8_t v) { SetByte(UserField::videoMode, v); }
  std::uint8_t nulls() const { return Byte(UserField::nulls); }
  void setNulls(std::uint8_t v) { SetByte(UserField::nulls, v); }
  std::uint8_t flags1() const { return Byte(UserField::flags1); }
  // Replaces all eight bits. To change one, start from flags1(): flags1() | kEncryptedPassword
  // sets bit 6 and keeps the others.
  void setFlags1(std::uint8_t v) { SetByte(UserField::flags1, v); }
  std::uint16_t dobYear() const { return Word(UserField::dobYear); }
  // The date of birth is spread over this word and the bytes dobDay and dobMonth; a change of date
  // has to set all three.
  void setDobYear(std::uint16_t v) { SetWord(UserField::dobYear, v); }
  std::uint16_t flags2() const { return Word(UserField::flags2); }
  void setFlags2(std::uint16_t v) { SetWord(UserField::flags2, v); }
  std::uint16_t classOldLevel() const { return Word(UserField::classOldLevel); }
  void setClassOldLevel(std::uint16_t v) { SetWord(UserField::classOldLevel, v); }
  std::string dataPhone() const { return Text(UserField::dataPhone); }
  void setDataPhone(std::string_view v) { SetText(UserField::dataPhone, v); }
  std::uint8_t recordLength20() const { return Byte(UserField::recordLength20); }
  // Only a stored byte: the size of image() comes from the layout and does not follow it.
  void setRecordLength20(std::uint8_t v) { SetByte(UserField::recordLength20, v); }
  std::uint16_t timeToday() const { return Word(UserField::timeToday); }
  void setTimeToday(std::uint16_t v) { SetWord(UserField::timeToday, v); }
  std::uint16_t recordState() const { return Word(UserField::recordState); }
  // Takes any number, not just the kState constants, and changes nothing else in the record:
  // marking it deleted leaves its name and the other fields in place.
  void setRecordState(std::uint16_t v) { SetWord(UserField::recordState, v); }
  // Longs are stored as 32 unsigned bits, and the casts only change how they are read: -1 is
  // stored as 0xFFFFFFFF and comes back as -1. The other signed fields work the same way.
  std::int32_t msgsWritten() const {
    return static_cast<std::int32_t>(Long(UserField::msgsWritten));
  }
  void setMsgsWritten(std::int32_t v) {
    SetLong(UserField::msgsWritten, static_cast<std::uint32_t>(v));
  }
  std::int32_t msgsRead() const { return static_cast<std::int32_t>(Long(UserField::msgsRead)); }
  void setMsgsRead(std::int32_t v) { SetLong(UserField::msgsRead, static_cast<std::uint32_t>(v)); }
  std::uint8_t screenWidth() const { return Byte(UserField::screenWidth); }
  void setScreenWidth(std::uint8_t v) { SetByte(UserField::screenWidth, v); }
  std::uint8_t screenLength() const { return Byte(UserField::screenLength); }
  void setScreenLength(std::uint8_t v) { SetByte(UserField::screenLength, v); }
  std::uint16_t matrixCredit() const { return Word(UserField::matrixCredit); }
  void setMatrixCredit(std::uint16_t v) { SetWord(UserField::matrixCredit, v); }
  std::uint16_t matrixDebit() const { return Word(UserField::matrixDebit); }
  void setMatrixDebit(std::uint16_t v) { SetWord(UserField::matrixDebit, v); }
  std::uint16_t expiryDemoteLevel() const { return Word(UserField::expiryDemoteLevel); }
  void setExpiryDemoteLevel(std::uint16_t v) { SetWord(UserField::expiryDemoteLevel, v); }
  // A stamp is two words, date and time, read and set together; to change only the date, read the
  // stamp, alter it and set it again.
  DateStamp expiryDate() const { return Stamp(UserField::expiryDate); }
  void setExpiryDate(DateStamp v) { SetStamp(UserField::expiryDate, v); }
  std::int32_t expiryMinutes() const {
    return static_cast<std::int32_t>(Long(UserField::expiryMinutes));
  }
  void setExpiryMinutes(std::int32_t v) {
    SetLong(UserField::expiryMinutes, static_cast<std::uint32_t>(v));
  }
  std::uint8_t expiryFlags() const { return Byte(UserField::expiryFlags); }
  void setExpiryFlags(std::uint8_t v) { SetByte(UserField::expiryFlags, v); }
  std::uint8_t sex() const { return Byte(UserField::sex); }
  void setSex(std::uint8_t v) { SetByte(UserField::sex, v); }
  DateStamp lastCallStamp() const { return Stamp(UserField::lastCallStamp); }
  void setLastCallStamp(DateStamp v) { SetStamp(UserField::lastCallStamp, v); }
  // Left unsigned, unlike the counters, because it is a set of bits: bit 31 is a key like the
  // others, not a sign.
  std::uint32_t keys() const { return Long(UserField::keys); }
  void setKeys(std::uint32_t v) { SetLong(UserField::keys, v); }
  std::uint8_t language() const { return Byte(UserField::language); }
  void setLanguage(std::uint8_t v) { SetByte(UserField::language, v); }
  std::uint8_t protocol() const { return Byte(UserField::protocol); }
  void setProtocol(std::uint8_t v) { SetByte(UserField::protocol, v); }
  std::int32_t kbUploaded() const { return static_cast<std::int32_t>(Long(UserField::kbUploaded)); }
  void setKbUploaded(std::int32_t v) {
    SetLong(UserField::kbUploaded, static_cast<std::uint32_t>(v));
  }
  std::int32_t kbDownloaded() const {
    return static_cast<std::int32_t>(Long(UserField::kbDownloaded));
  }
  void setKbDownloaded(std::int32_t v) {
    SetLong(UserField::kbDownloaded, static_cast<std::uint32_t>(v));
  }
  std::int32_t kbDownloadedToday() const {
    return static_cast<std::int32_t>(Long(UserField::kbDownloadedToday));
  }
  void setKbDownloadedToday(std::int32_t v) {
    SetLong(UserField::kbDownloadedToday, static_cast<std::uint32_t>(v));
  }
  std::uint16_t callsToday() const { return Word(UserField::callsToday); }
  void setCallsToday(std::uint16_t v) { SetWord(UserField::callsToday, v); }
  std::uint8_t compressor() const { return Byte(UserField::compressor); }
  void setCompressor(std::uint8_t v) { SetByte(UserField::compressor, v); }
  // Signed, so a stored 0xFFFFFFFF reads as -1; test the range before using it as a position in a
  // file.
  std::int32_t descriptionOffset() const {
    return static_cast<std::int32_t>(Long(UserField::descriptionOffset));
  }
  void setDescriptionOffset(std::int32_t v) {
    SetLong(UserField::descriptionOffset, static_cast<std::uint32_t>(v));
  }
  DateStamp firstCallStamp() const { return Stamp(UserField::firstCallStamp); }
  void setFirstCallStamp(DateStamp v) { SetStamp(UserField::firstCallStamp, v); }
  DateStamp passwordChangeStamp() const { return Stamp(UserField::passwordChangeStamp); }
  void setPasswordChangeStamp(DateStamp v) { SetStamp(UserField::passwordChangeStamp, v); }
  std::int32_t filesUploaded() const {
    return static_cast<std::int32_t>(Long(UserField::filesUploaded));
  }
  void setFilesUploaded(std::int32_t v) {
    SetLong(UserField::filesUploaded, static_cast<std::uint32_t>(v));
  }
  std::int32_t filesDownloaded() const {
    return static_cast<std::int32_t>(Long(UserField::filesDownloaded));
  }
  void setFilesDownloaded(std::int32_t v) {
    SetLong(UserField::filesDownloaded, static_cast<std::uint32_t>(v));
  }
  std::int32_t filesDownloadedToday() const {
    return static_cast<std::int32_t>(Long(UserField::filesDownloadedToday));
  }
  void setFilesDownloadedToday(std::int32_t v) {
    SetLong(UserField::filesDownloadedToday, static_cast<std::uint32_t>(v));
  }
  std::uint16_t timeCredit() const { return Word(UserField::timeCredit); }
  void setTimeCredit(std::uint16_t v) { SetWord(UserField::timeCredit, v); }
  std::string msgArea() const { return Text(UserField::msgArea); }
  // Cut without a word when longer than the field, as in every text setter. Where a shortened area
  // name would be wrong, compare its length with the field's width in layout() first.
  void setMsgArea(std::string_view v) { SetText(UserField::msgArea, v); }
  std::string fileArea() const { return Text(UserField::fileArea); }
  void setFileArea(std::string_view v) { SetText(UserField::fileArea, v); }
  std::uint8_t dobDay() const { return Byte(UserField::dobDay); }
  void setDobDay(std::uint8_t v) { SetByte(UserField::dobDay, v); }
  std::uint8_t dobMonth() const { return Byte(UserField::dobMonth); }
  void setDobMonth(std::uint8_t v) { SetByte(UserField::dobMonth, v); }
  std::int32_t pointCredit() const {
    return static_cast<std::int32_t>(Long(UserField::pointCredit));
  }
  void setPointCredit(std::int32_t v) {
    SetLong(UserField::pointCredit, static_cast<std::uint32_t>(v));
  }
  std::int32_t pointDebit() const { return static_cast<std::int32_t>(Long(UserField::pointDebit)); }
  void setPointDebit(std::int32_t v) {
    SetLong(UserField::pointDebit, static_cast<std::uint32_t>(v));
  }
  DateStamp lastFileScanStamp() const { return Stamp(UserField::lastFileScanStamp); }
  void setLastFileScanStamp(DateStamp v) { SetStamp(UserField::lastFileScanStamp, v); }
  std::uint16_t accessLevel() const { return Word(UserField::accessLevel); }
  // Sets the level alone; classOldLevel and expiryDemoteLevel are fields of their own and keep
  // their values.
  void setAccessLevel(std::uint16_t v) { SetWord(UserField::accessLevel, v); }

  // Any field by name, for code that takes its fields from a table. Each
  // asserts the field's width: 1 for a byte, 2 a word, 4 a long or stamp.
  std::uint8_t Byte(UserField field) const { return view().Byte(field); }
  // The setters by field check the width with an assert, so in a build without asserts a wrong
  // pairing of setter and field goes unnoticed: SetByte on a word would change only its first
  // byte.
  void SetByte(UserField field, std::uint8_t v);
  std::uint16_t Word(UserField field) const { return view().Word(field); }
  void SetWord(UserField field, std::uint16_t v);
  std::uint32_t Long(UserField field) const { return view().Long(field); }
  void SetLong(UserField field, std::uint32_t v);
  DateStamp Stamp(UserField field) const { return view().Stamp(field); }
  // Same width as a long, so the assert can't tell the two apart; the table that names the field
  // must know which it is.
  void SetStamp(UserField field, DateStamp v);
  // A text field's bytes as stored, NULs included.
  std::string Text(UserField field) const { return std::string(view().Text(field)); }
  // Stores exactly the field's width: the text cut, or padded with NULs.
  void SetText(UserField field, std::string_view v);

  // Compares the layout's address and the whole buffer, including the bytes past recordSize. Equal
  // bytes under two layouts are therefore not equal records, and the unused tail has to stay zero
  // for equal ones to match.
  bool operator==(const UserRecord&) const = default;

 private:
  // Private, as it allows writes of any length within the field; outside code uses the typed
  // setters, or image() for the whole record.
  std::span<std::uint8_t> Bytes(UserField field);
  // The field's bytes, with an assert that the field is exactly `width` wide.
  std::span<std::uint8_t> Sized(UserField field, std::size_t width);

  // A pointer, not a reference, so that records can be assigned to one another, the layout going
  // along with the bytes.
  const RecordLayout* layout_ = &kDosLayout;
  // Large enough for every layout, so one type serves them all without allocating. Only the first
  // recordSize bytes belong to the record.
  std::array<std::uint8_t, kLargestRecordSize> bytes_{};
};

}  // namespace tev
