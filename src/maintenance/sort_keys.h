#pragma once
// The fields a user file can be sorted by and the key text each builds from
// a record. PrimarySortKey and SecondarySortKey hold these numbers.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "userfile/record_view.h"

namespace tev {

enum class SortField : int {
  kNone = 0,
  kFirstName,
  kLastName,
  kAccessLevel,
  kCity,
  kPhone,
  kDataPhone,
  kFileArea,
  kMsgArea,
  kBirthDate,
  kAlias,
  kLastCall,
  kCalls,
  kDownloaded,
  kUploaded,
};
inline constexpr int kSortFieldCount = 15;

// A field as the sort dialog lists it: its 9-character label and the place
// of its hot key in the label.
struct SortFieldLabel {
  std::string_view label;
  std::size_t hot;

  char HotKey() const { return label[hot]; }
};

// In field number order, "No Sort  " first.
const std::array<SortFieldLabel, kSortFieldCount>& SortFieldLabels();

// The field of a hot key (upper case; "N" is "No Sort  "), nothing for a key
// that names none. The /s switch takes its letters from the same table.
std::optional<int> SortFieldOfKey(char key);

// The record's key for the field, letters as stored, trailing blanks
// removed; "" for kNone. Comparisons ignore the case of a-z.
std::string SortKey(RecordView record, SortField field);

}  // namespace tev
