#pragma once
// The byte layouts of the user record that the BBS's builds write. Each
// layout is one table of the fields TEV names: where a field lies in the
// record and how many bytes it takes. Every reader and writer of a field
// finds it through the table of its record's layout; bytes that no field
// names are carried through untouched.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tev {

// The fields of a user record that TEV reads or writes, in table order.
enum class UserField : std::uint8_t {
  userName,
  city,
  alias,
  phone,
  lastReadIndex,
  password,
  callCount,
  helpLevel,
  videoMode,
  nulls,
  flags1,
  dobYear,
  flags2,
  classOldLevel,
  dataPhone,
  recordLength20,
  timeToday,
  recordState,
  msgsWritten,
  msgsRead,
  screenWidth,
  screenLength,
  matrixCredit,
  matrixDebit,
  expiryDemoteLevel,
  expiryDate,
  expiryMinutes,
  expiryFlags,
  sex,
  lastCallStamp,
  keys,
  language,
  protocol,
  kbUploaded,
  kbDownloaded,
  kbDownloadedToday,
  callsToday,
  compressor,
  descriptionOffset,
  firstCallStamp,
  passwordChangeStamp,
  filesUploaded,
  filesDownloaded,
  filesDownloadedToday,
  timeCredit,
  msgArea,
  fileArea,
  dobDay,
  dobMonth,
  pointCredit,
  pointDebit,
  lastFileScanStamp,
  accessLevel,
};
inline constexpr std::size_t kUserFieldCount = 53;

// One row of a layout's table. The width tells the field's type: 1 a byte,
// 2 a word, 4 a long or a stamp; text fields have their own widths.
struct FieldPlace {
  UserField field;
  std::string_view name;  // as the code names the field
  std::size_t offset;     // from the start of the record
  std::size_t width;      // bytes
};

// How the BBS adds a name byte above 0x7F to the hash of its name index.
enum class IndexHashBytes {
  kSignExtended,  // a DOS C library hands the negative char back from tolower
  kUnsigned,      // glibc's tolower gives the byte itself
};

// The longest record image of any layout.
inline constexpr std::size_t kLargestRecordSize = 468;

struct RecordLayout {
  std::string_view name;   // in messages and the README: "460-byte", "468-byte"
  std::size_t recordSize;  // bytes of a record image, read and written whole
  // What follows from the BBS build that writes the layout: the
  // operating-system tag of the compression configuration lines it reads,
  // and its name index hash.
  std::string_view archiverTag;
  IndexHashBytes indexHash;
  std::array<FieldPlace, kUserFieldCount> fields;  // in UserField order

  constexpr const FieldPlace& operator[](UserField field) const {
    return fields[static_cast<std::size_t>(field)];
  }
};

// The 460-byte record of the DOS build (packed), whose record length byte
// gives the file's stride: records may lie further apart than 460 bytes.
extern const RecordLayout kDosLayout;
// The 468-byte record of the Linux build (the same fields, aligned by the
// compiler); its records lie back to back.
extern const RecordLayout kLinuxLayout;

// Both layouts keep the number 23 in their record length byte, at different
// places; that is how record 0 tells them apart.
inline constexpr std::uint8_t kRecordLength20 = 23;
inline constexpr std::size_t kDosLengthByte = 161, kLinuxLengthByte = 163;

// What record 0 of a user file says about the file.
struct LayoutProbe {
  const RecordLayout* layout = nullptr;  // nullptr: neither layout's length byte holds 23
  std::uint32_t stride = 0;              // bytes from one record to the next
  std::uint8_t dosLengthByte = 0;        // the bytes found at 161 and 163
  std::uint8_t linuxLengthByte = 0;
};

// 23 at byte 161 is the 460-byte layout at stride 460; else 23 at byte 163
// the 468-byte layout at stride 468; else any other nonzero byte 161 the
// 460-byte layout at the stride it gives (byte 161 x 20, which the caller
// checks against the record size). Bytes beyond the image count as 0.
LayoutProbe ProbeLayout(std::span<const std::uint8_t> record0);

}  // namespace tev
