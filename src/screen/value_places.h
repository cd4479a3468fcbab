#pragma once
// Where each value of the record screen stands, in drawing order. The
// drawing, the full-record editor and its cursor all place values by this
// one table.
#include <cstddef>
#include <iterator>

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

// The first cell of a value.
struct ValuePlace {
  RecordValue value;
  int row, column;
};

inline constexpr ValuePlace kValuePlaces[] = {
    {RecordValue::kRecordNumber, 2, 63},
    {RecordValue::kRecordCount, 2, 72},
    {RecordValue::kOnlineMark, 3, 59},
    {RecordValue::kUserName, 4, 3},
    {RecordValue::kPassword, 4, 49},
    {RecordValue::kStateMark, 4, 70},
    {RecordValue::kCity, 5, 3},
    {RecordValue::kPasswordChange, 5, 49},
    {RecordValue::kNulls, 5, 71},
    {RecordValue::kAlias, 6, 10},
    {RecordValue::kAccess, 6, 49},
    {RecordValue::kLanguage, 6, 71},
    {RecordValue::kPhone, 7, 10},
    {RecordValue::kHelpLevel, 7, 49},
    {RecordValue::kVideoMode, 7, 71},
    {RecordValue::kDataPhone, 8, 10},
    {RecordValue::kFileArea, 8, 49},
    {RecordValue::kArchiver, 8, 71},
    {RecordValue::kBirthDate, 9, 10},
    {RecordValue::kSex, 9, 24},
    {RecordValue::kMsgArea, 9, 49},
    {RecordValue::kProtocol, 9, 71},
    {RecordValue::kFirstCallDate, 10, 10},
    {RecordValue::kFirstCallTime, 10, 24},
    {RecordValue::kExpiry, 10, 49},
    {RecordValue::kLastCallDate, 11, 10},
    {RecordValue::kLastCallTime, 11, 24},
    {RecordValue::kKeys, 11, 47},
    {RecordValue::kFilesToday, 13, 12},
    {RecordValue::kKbToday, 13, 21},
    {RecordValue::kMatrixCredit, 13, 41},
    {RecordValue::kCallCount, 13, 58},
    {RecordValue::kMsgsRead, 13, 71},
    {RecordValue::kFilesDown, 14, 12},
    {RecordValue::kKbDown, 14, 21},
    {RecordValue::kMatrixDebit, 14, 41},
    {RecordValue::kCallsToday, 14, 58},
    {RecordValue::kMsgsWritten, 14, 71},
    {RecordValue::kFilesUp, 15, 12},
    {RecordValue::kKbUp, 15, 21},
    {RecordValue::kPointCredit, 15, 39},
    {RecordValue::kTimeToday, 15, 58},
    {RecordValue::kScreenWidth, 15, 71},
    {RecordValue::kLastFileScan, 16, 21},
    {RecordValue::kPointDebit, 16, 39},
    {RecordValue::kTimeCredit, 16, 58},
    {RecordValue::kScreenLength, 16, 71},
    {RecordValue::kDescription, 18, 3},
};

constexpr const ValuePlace& PlaceOf(RecordValue value) {
  return kValuePlaces[static_cast<std::size_t>(value)];
}

// The table holds every value once, in the order of RecordValue.
constexpr bool InValueOrder() {
  for (std::size_t i = 0; i < std::size(kValuePlaces); ++i) {
    if (kValuePlaces[i].value != static_cast<RecordValue>(i)) return false;
  }
  return std::size(kValuePlaces) == static_cast<std::size_t>(RecordValue::kDescription) + 1;
}
static_assert(InValueOrder());

// The frame's "Description:" label, which the full-record editor highlights
// for the description lines.
inline constexpr int kDescriptionLabelRow = 17, kDescriptionLabelColumn = 25;

}  // namespace tev
