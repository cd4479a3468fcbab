#pragma once
// Where each value of the record screen stands, the cells it takes and the
// record field it shows, in drawing order. The drawing, the full-record
// editor and its cursor all place and read values by this one table.
#include <cstddef>
#include <iterator>
#include <optional>

#include "userfile/record_layout.h"

namespace tev {

enum class RecordValue {
  kRecordNumber,
  kRecordCount,
  kOnlineMark,  // on the box line below the title
  kUserName,
  kPassword,
  kStateMark,
  kCity,
  kPasswordChange,
  kNulls,
  kAlias,
  kAccess,
  kLanguage,
  kPhone,
  kHelpLevel,
  kVideoMode,
  kDataPhone,
  kFileArea,
  kArchiver,
  kBirthDate,
  kSex,
  kMsgArea,
  kProtocol,
  kFirstCallDate,
  kFirstCallTime,
  kExpiry,
  kLastCallDate,
  kLastCallTime,
  kKeys,
  kFilesToday,
  kKbToday,
  kMatrixCredit,
  kCallCount,
  kMsgsRead,
  kFilesDown,
  kKbDown,
  kMatrixDebit,
  kCallsToday,
  kMsgsWritten,
  kFilesUp,
  kKbUp,
  kPointCredit,
  kTimeToday,
  kScreenWidth,
  kLastFileScan,
  kPointDebit,
  kTimeCredit,
  kScreenLength,
  kDescription,  // the three lines; the flag values follow them
};

struct ValuePlace {
  RecordValue value;
  int row, column;  // the first cell
  // The cells the value takes: a shorter text is followed by blanks, which
  // clear what a longer value left there.
  int width;
  // The record field a value shows as its own text, date, time or number;
  // nothing for the password (shown masked), a value named from a code
  // (access class, language, sex...), one made of several fields (birth
  // date, expiry, video mode) and one not read from the record.
  std::optional<UserField> field = std::nullopt;
};

inline constexpr ValuePlace kValuePlaces[] = {
    {RecordValue::kRecordNumber, 2, 63, 5},
    {RecordValue::kRecordCount, 2, 72, 5},
    {RecordValue::kOnlineMark, 3, 59, 20},
    {RecordValue::kUserName, 4, 3, 36, UserField::userName},
    {RecordValue::kPassword, 4, 49, 16},
    {RecordValue::kStateMark, 4, 70, 9},
    {RecordValue::kCity, 5, 3, 36, UserField::city},
    {RecordValue::kPasswordChange, 5, 49, 12, UserField::passwordChangeStamp},
    {RecordValue::kNulls, 5, 71, 8, UserField::nulls},
    {RecordValue::kAlias, 6, 10, 29, UserField::alias},
    {RecordValue::kAccess, 6, 49, 12},
    {RecordValue::kLanguage, 6, 71, 8},
    {RecordValue::kPhone, 7, 10, 29, UserField::phone},
    {RecordValue::kHelpLevel, 7, 49, 12},
    {RecordValue::kVideoMode, 7, 71, 8},
    {RecordValue::kDataPhone, 8, 10, 29, UserField::dataPhone},
    {RecordValue::kFileArea, 8, 49, 12, UserField::fileArea},
    {RecordValue::kArchiver, 8, 71, 8},
    {RecordValue::kBirthDate, 9, 10, 8},
    {RecordValue::kSex, 9, 24, 8},
    {RecordValue::kMsgArea, 9, 49, 12, UserField::msgArea},
    {RecordValue::kProtocol, 9, 71, 8},
    {RecordValue::kFirstCallDate, 10, 10, 8, UserField::firstCallStamp},
    {RecordValue::kFirstCallTime, 10, 24, 8, UserField::firstCallStamp},
    {RecordValue::kExpiry, 10, 49, 30},
    {RecordValue::kLastCallDate, 11, 10, 8, UserField::lastCallStamp},
    {RecordValue::kLastCallTime, 11, 24, 8, UserField::lastCallStamp},
    {RecordValue::kKeys, 11, 47, 32},
    {RecordValue::kFilesToday, 13, 12, 8, UserField::filesDownloadedToday},
    {RecordValue::kKbToday, 13, 21, 8, UserField::kbDownloadedToday},
    {RecordValue::kMatrixCredit, 13, 41, 6, UserField::matrixCredit},
    {RecordValue::kCallCount, 13, 58, 5, UserField::callCount},
    {RecordValue::kMsgsRead, 13, 71, 8, UserField::msgsRead},
    {RecordValue::kFilesDown, 14, 12, 8, UserField::filesDownloaded},
    {RecordValue::kKbDown, 14, 21, 8, UserField::kbDownloaded},
    {RecordValue::kMatrixDebit, 14, 41, 6, UserField::matrixDebit},
    {RecordValue::kCallsToday, 14, 58, 5, UserField::callsToday},
    {RecordValue::kMsgsWritten, 14, 71, 8, UserField::msgsWritten},
    {RecordValue::kFilesUp, 15, 12, 8, UserField::filesUploaded},
    {RecordValue::kKbUp, 15, 21, 8, UserField::kbUploaded},
    {RecordValue::kPointCredit, 15, 39, 8, UserField::pointCredit},
    {RecordValue::kTimeToday, 15, 58, 5, UserField::timeToday},
    {RecordValue::kScreenWidth, 15, 71, 8, UserField::screenWidth},
    {RecordValue::kLastFileScan, 16, 21, 8, UserField::lastFileScanStamp},
    {RecordValue::kPointDebit, 16, 39, 8, UserField::pointDebit},
    {RecordValue::kTimeCredit, 16, 58, 5, UserField::timeCredit},
    {RecordValue::kScreenLength, 16, 71, 8, UserField::screenLength},
    {RecordValue::kDescription, 18, 3, 55},
};

constexpr const ValuePlace& PlaceOf(RecordValue value) {
  return kValuePlaces[static_cast<std::size_t>(value)];
}

constexpr int WidthOf(RecordValue value) {
  return PlaceOf(value).width;
}

// The record field of a value that shows one.
constexpr UserField FieldOf(RecordValue value) {
  return PlaceOf(value).field.value();
}

// The table holds every value once, in the order of RecordValue.
constexpr bool InValueOrder() {
  for (std::size_t i = 0; i < std::size(kValuePlaces); ++i) {
    if (kValuePlaces[i].value != static_cast<RecordValue>(i)) return false;
  }
  return std::size(kValuePlaces) == static_cast<std::size_t>(RecordValue::kDescription) + 1;
}
static_assert(InValueOrder());

// Every value lies inside the frame's columns 2-79, clear of the others on
// its row.
constexpr bool ValuesApart() {
  for (const ValuePlace& a : kValuePlaces) {
    if (a.column < 2 || a.column + a.width > 80) return false;
    for (const ValuePlace& b : kValuePlaces) {
      const bool overlap =
          a.row == b.row && a.column < b.column + b.width && b.column < a.column + a.width;
      if (&a != &b && overlap) return false;
    }
  }
  return true;
}
static_assert(ValuesApart());

// The frame's "Description:" label, which the full-record editor highlights
// for the description lines.
inline constexpr int kDescriptionLabelRow = 17, kDescriptionLabelColumn = 25;

}  // namespace tev
