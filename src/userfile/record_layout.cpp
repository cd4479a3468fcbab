/*
 * Holds the field tables of the two record layouts and decides from record 0 which of them a file
 * uses. The tables are constant expressions, so the static assertions check at compile time that
 * they agree with each other, fit their records and match the length-byte positions that the probe
 * reads. A lookup by field is plain indexing, which makes the row order part of the contract with
 * the enumeration. The probe returns a pointer to one of the layouts together with the stride, or
 * a null layout when record 0 settles nothing.
 */
#include "userfile/record_layout.h"

namespace tev {
namespace {

// A row names its field twice, as the enumerator and as text.
#define TEV_FIELD(field, offset, width)     \
  FieldPlace {                              \
    UserField::field, #field, offset, width \
  }

using FieldTable = std::array<FieldPlace, kUserFieldCount>;

// Rows must stay in enumerator order. The offsets leave gaps, such as bytes 110-111 and 214-231,
// and nothing is named from 406 to the end of the record; code that works field by field does not
// see those bytes.
constexpr FieldTable kDosFields{{
    TEV_FIELD(userName, 0, 36),
    TEV_FIELD(city, 36, 36),
    TEV_FIELD(alias, 72, 21),
    TEV_FIELD(phone, 93, 15),
    TEV_FIELD(lastReadIndex, 108, 2),
    TEV_FIELD(password, 112, 16),
    TEV_FIELD(callCount, 128, 2),
    TEV_FIELD(helpLevel, 130, 1),
    TEV_FIELD(videoMode, 133, 1),
    TEV_FIELD(nulls, 134, 1),
    TEV_FIELD(flags1, 135, 1),
    TEV_FIELD(dobYear, 136, 2),
    TEV_FIELD(flags2, 138, 2),
    TEV_FIELD(classOldLevel, 140, 2),
    TEV_FIELD(dataPhone, 142, 19),
    TEV_FIELD(recordLength20, 161, 1),
    TEV_FIELD(timeToday, 162, 2),
    TEV_FIELD(recordState, 164, 2),
    TEV_FIELD(msgsWritten, 166, 4),
    TEV_FIELD(msgsRead, 170, 4),
    TEV_FIELD(screenWidth, 174, 1),
    TEV_FIELD(screenLength, 175, 1),
    TEV_FIELD(matrixCredit, 176, 2),
    TEV_FIELD(matrixDebit, 178, 2),
    TEV_FIELD(expiryDemoteLevel, 180, 2),
    TEV_FIELD(expiryDate, 182, 4),
    TEV_FIELD(expiryMinutes, 186, 4),
    TEV_FIELD(expiryFlags, 190, 1),
    TEV_FIELD(sex, 191, 1),
    TEV_FIELD(lastCallStamp, 192, 4),
    TEV_FIELD(keys, 196, 4),
    TEV_FIELD(language, 200, 1),
    TEV_FIELD(protocol, 201, 1),
    TEV_FIELD(kbUploaded, 202, 4),
    TEV_FIELD(kbDownloaded, 206, 4),
    TEV_FIELD(kbDownloadedToday, 210, 4),
    TEV_FIELD(callsToday, 232, 2),
    TEV_FIELD(compressor, 234, 1),
    TEV_FIELD(descriptionOffset, 236, 4),
    TEV_FIELD(firstCallStamp, 240, 4),
    TEV_FIELD(passwordChangeStamp, 244, 4),
    TEV_FIELD(filesUploaded, 248, 4),
    TEV_FIELD(filesDownloaded, 252, 4),
    TEV_FIELD(filesDownloadedToday, 256, 4),
    TEV_FIELD(timeCredit, 260, 2),
    TEV_FIELD(msgArea, 262, 64),
    TEV_FIELD(fileArea, 326, 64),
    TEV_FIELD(dobDay, 390, 1),
    TEV_FIELD(dobMonth, 391, 1),
    TEV_FIELD(pointCredit, 392, 4),
    TEV_FIELD(pointDebit, 396, 4),
    TEV_FIELD(lastFileScanStamp, 400, 4),
    TEV_FIELD(accessLevel, 404, 2),
}};

// Up to helpLevel as in the 460-byte record; each field after it starts on
// a multiple of its own alignment.
constexpr FieldTable kLinuxFields{{
    TEV_FIELD(userName, 0, 36),
    TEV_FIELD(city, 36, 36),
    TEV_FIELD(alias, 72, 21),
    TEV_FIELD(phone, 93, 15),
    TEV_FIELD(lastReadIndex, 108, 2),
    TEV_FIELD(password, 112, 16),
    TEV_FIELD(callCount, 128, 2),
    TEV_FIELD(helpLevel, 130, 1),
    TEV_FIELD(videoMode, 134, 1),
    TEV_FIELD(nulls, 135, 1),
    TEV_FIELD(flags1, 136, 1),
    TEV_FIELD(dobYear, 138, 2),
    TEV_FIELD(flags2, 140, 2),
    TEV_FIELD(classOldLevel, 142, 2),
    TEV_FIELD(dataPhone, 144, 19),
    TEV_FIELD(recordLength20, 163, 1),
    TEV_FIELD(timeToday, 164, 2),
    TEV_FIELD(recordState, 166, 2),
    TEV_FIELD(msgsWritten, 168, 4),
    TEV_FIELD(msgsRead, 172, 4),
    TEV_FIELD(screenWidth, 176, 1),
    TEV_FIELD(screenLength, 177, 1),
    TEV_FIELD(matrixCredit, 178, 2),
    TEV_FIELD(matrixDebit, 180, 2),
    TEV_FIELD(expiryDemoteLevel, 182, 2),
    TEV_FIELD(expiryDate, 184, 4),
    TEV_FIELD(expiryMinutes, 188, 4),
    TEV_FIELD(expiryFlags, 192, 1),
    TEV_FIELD(sex, 193, 1),
    TEV_FIELD(lastCallStamp, 194, 4),
    TEV_FIELD(keys, 200, 4),
    TEV_FIELD(language, 204, 1),
    TEV_FIELD(protocol, 205, 1),
    TEV_FIELD(kbUploaded, 208, 4),
    TEV_FIELD(kbDownloaded, 212, 4),
    TEV_FIELD(kbDownloadedToday, 216, 4),
    TEV_FIELD(callsToday, 238, 2),
    TEV_FIELD(compressor, 240, 1),
    TEV_FIELD(descriptionOffset, 244, 4),
    TEV_FIELD(firstCallStamp, 248, 4),
    TEV_FIELD(passwordChangeStamp, 252, 4),
    TEV_FIELD(filesUploaded, 256, 4),
    TEV_FIELD(filesDownloaded, 260, 4),
    TEV_FIELD(filesDownloadedToday, 264, 4),
    TEV_FIELD(timeCredit, 268, 2),
    TEV_FIELD(msgArea, 270, 64),
    TEV_FIELD(fileArea, 334, 64),
    TEV_FIELD(dobDay, 398, 1),
    TEV_FIELD(dobMonth, 399, 1),
    TEV_FIELD(pointCredit, 400, 4),
    TEV_FIELD(pointDebit, 404, 4),
    TEV_FIELD(lastFileScanStamp, 408, 4),
    TEV_FIELD(accessLevel, 412, 2),
}};

#undef TEV_FIELD

}  // namespace

// Defined as constexpr so that the assertions below can read it; the extern declaration in the
// header still gives it external linkage for the other files.
constexpr RecordLayout kDosLayout{"460-byte", 460, "DOS", IndexHashBytes::kSignExtended,
                                  kDosFields};
constexpr RecordLayout kLinuxLayout{"468-byte", 468, "UNIX", IndexHashBytes::kUnsigned,
                                    kLinuxFields};

namespace {

// The tables are looked up by field number and share every field's width.
constexpr bool TablesAgree() {
  // Compares the rows pairwise: the first test ties the row number to the enumerator in both
  // tables, the second ties width and name. A row inserted or swapped in one table alone therefore
  // stops the build instead of shifting lookups to a wrong field.
  for (std::size_t i = 0; i < kUserFieldCount; ++i) {
    const FieldPlace &dos = kDosLayout.fields[i], &other = kLinuxLayout.fields[i];
    if (static_cast<std::size_t>(dos.field) != i || other.field != dos.field) return false;
    if (other.width != dos.width || other.name != dos.name) return false;
  }
  return true;
}
static_assert(TablesAgree());

// Guards code that cuts a field out of an image by offset and width without a check of its own.
// The last DOS row, for example, ends at 404 + 2 = 406, within 460. The size limit keeps
// kLargestRecordSize true for both layouts.
constexpr bool FitsItsRecord(const RecordLayout& layout) {
  for (const FieldPlace& place : layout.fields) {
    if (place.offset + place.width > layout.recordSize) return false;
  }
  return layout.recordSize <= kLargestRecordSize;
}
static_assert(FitsItsRecord(kDosLayout) && FitsItsRecord(kLinuxLayout));
// The probe reads its length bytes through these constants before a layout is known, so they must
// name the same places as the tables.
static_assert(kDosLayout[UserField::recordLength20].offset == kDosLengthByte);
static_assert(kLinuxLayout[UserField::recordLength20].offset == kLinuxLengthByte);

// Lets the probe take a record 0 that is cut short or empty: a byte past its end reads as 0, which
// counts as no length byte.
std::uint8_t ByteAt(std::span<const std::uint8_t> record, std::size_t offset) {
  return offset < record.size() ? record[offset] : 0;
}

}  // namespace

LayoutProbe ProbeLayout(std::span<const std::uint8_t> record0) {
  const std::uint8_t dos = ByteAt(record0, kDosLengthByte);
  const std::uint8_t other = ByteAt(record0, kLinuxLengthByte);
  // The Linux build reads records at its own size and takes the length byte
  // only as a version check.
  if (dos != kRecordLength20 && other == kRecordLength20) {
    // This must come before the test for a nonzero byte 161: in the 468-byte layout that byte lies
    // inside dataPhone (144-162), so a long phone text would otherwise be taken for a DOS stride.
    // When both bytes hold 23, the DOS layout wins.
    return {&kLinuxLayout, static_cast<std::uint32_t>(kLinuxLayout.recordSize), dos, other};
  }
  // 23 gives 460 and 25 gives 500, which is an image and 40 bytes more. A small byte gives less
  // than one image (1 gives 20), so the stride cannot be used unchecked.
  if (dos != 0) return {&kDosLayout, dos * 20u, dos, other};
  return {nullptr, 0, dos, other};
}

}  // namespace tev
