#pragma once
// The text forms of record fields that the screen and the editors work on,
// and the packing of typed dates into stamps.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "userfile/date_order.h"
#include "userfile/user_record.h"

namespace tev {

// 8 characters of "Y"/"N"; character k+1 stands for bit k.
std::string FlagText(std::uint16_t value);
// Every character other than "N" counts as a set bit.
std::uint16_t FlagValue(std::string_view text);

inline constexpr char kKeyClear = static_cast<char>(0xF9);
// The key character of key number 0-31: "1"-"8", then "A"-"X".
char KeyCharacter(int key_number);
std::string KeysText(std::uint32_t keys);
std::uint32_t KeysValue(std::string_view keys_text);

// Packs the date digits (in the date order) and the time digits (hhmmss) into
// a stamp. A date of fewer than 6 digits, or with a day, month or year of 0,
// a day above 31 or a month above 12, gives date word 0; a shorter time is
// completed with zeros on the right ("1230" is 12:30:00).
DateStamp PackStampParts(std::string_view date_digits, std::string_view time_digits,
                         DateOrder date_order);
DateStamp CurrentStamp(const DateTime& now);

// Sets the fields of a freshly appended, all-zero record.
struct NewUserDefaults {
  std::uint16_t lastReadIndex = 0;
  std::uint32_t stride = static_cast<std::uint32_t>(kDosLayout.recordSize);
  std::string msgArea, fileArea;
  std::uint16_t accessLevel = 0;
  std::uint16_t classOldLevel = 0;
  DateStamp now;
};
void InitialiseNewRecord(UserRecord& record, const NewUserDefaults& defaults);

}  // namespace tev
