/*
 * Converts flag words, key sets and dates between their stored bits and the text an operator sees
 * or types, and fills in a new record. Flags and keys go by position: the character at index n
 * stands for bit n, both ways. Typed dates and the clock's time meet in DateWord and TimeWord,
 * which pack them into the DOS words a DateStamp unpacks.
 */
#include "userfile/record_text.h"

#include <algorithm>

namespace tev {
namespace {

// The leading run of decimal digits of a typed part.
std::string_view LeadingDigits(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
  return text.substr(0, n);
}

int Pair(std::string_view digits, std::size_t at) {
  return (digits[at] - '0') * 10 + (digits[at + 1] - '0');
}

// 15 March 1995 packs to 15 * 512 + 3 * 32 + 15 = 7791. The year takes the top seven bits, so it
// must lie in 1980-2107.
std::uint16_t DateWord(int year, int month, int day) {
  return static_cast<std::uint16_t>((year - 1980) * 512 + month * 32 + day);
}

// Seconds are stored halved, so an odd second is lost: 59 is kept as 29 and reads back as 58.
std::uint16_t TimeWord(int hours, int minutes, int seconds) {
  return static_cast<std::uint16_t>(hours * 2048 + minutes * 32 + seconds / 2);
}

}  // namespace

std::string FlagText(std::uint16_t value) {
  // Only bits 0-7 have a place in the text; testing them one by one keeps
  // bits 8-15 of flags2 from turning every character into "Y".
  std::string text(8, 'N');
  for (int bit = 0; bit < 8; ++bit) {
    if (value & (1u << bit)) text[static_cast<std::size_t>(bit)] = 'Y';
  }
  return text;
}

std::uint16_t FlagValue(std::string_view text) {
  std::uint16_t value = 0;
  for (std::size_t i = 0; i < std::min<std::size_t>(text.size(), 8); ++i) {
    if (text[i] != 'N') value = static_cast<std::uint16_t>(value | (1u << i));
  }
  return value;
}

char KeyCharacter(int key_number) {
  return static_cast<char>(key_number < 8 ? '1' + key_number : 'A' + (key_number - 8));
}

std::string KeysText(std::uint32_t keys) {
  std::string text(32, kKeyClear);
  for (int key = 0; key < 32; ++key) {
    if (keys & (1u << key)) text[static_cast<std::size_t>(key)] = KeyCharacter(key);
  }
  return text;
}

std::uint32_t KeysValue(std::string_view keys_text) {
  std::uint32_t keys = 0;
  for (std::size_t i = 0; i < std::min<std::size_t>(keys_text.size(), 32); ++i) {
    // Only the position counts, so any character other than kKeyClear sets the bit, even one that
    // belongs to another key.
    if (keys_text[i] != kKeyClear) keys |= 1u << i;
  }
  return keys;
}

DateStamp PackStampParts(std::string_view date_digits, std::string_view time_digits,
                         DateOrder date_order) {
  DateStamp stamp;
  std::string_view date = LeadingDigits(date_digits);
  if (date.size() >= 6) {
    // Positions of day, month and year in each date order.
    static constexpr std::size_t kDay[] = {0, 2, 4}, kMonth[] = {2, 0, 2}, kYear[] = {4, 4, 0};
    const auto order = static_cast<std::size_t>(date_order);
    // For order 1 the text "031595" gives month 3, day 15 and yy 95; an order outside the table is
    // read as order 0.
    const std::size_t f = order <= 2 ? order : 0;
    const int day = Pair(date, kDay[f]), month = Pair(date, kMonth[f]), yy = Pair(date, kYear[f]);
    if (day != 0 && month != 0 && yy != 0 && day <= 31 && month <= 12) {
      // A two-digit year from 80 up is 19yy and one below is 20yy, so 95 is 1995 and 07 is 2007.
      stamp.date = DateWord(yy < 80 ? 2000 + yy : 1900 + yy, month, day);
    }
  }
  std::string time(LeadingDigits(time_digits).substr(0, 6));
  time.resize(6, '0');
  stamp.time = TimeWord(Pair(time, 0), Pair(time, 2), Pair(time, 4));
  return stamp;
}

DateStamp CurrentStamp(const DateTime& now) {
  return {DateWord(now.year, now.month, now.day), TimeWord(now.hour, now.minute, now.second)};
}

void InitialiseNewRecord(UserRecord& record, const NewUserDefaults& defaults) {
  record.setUserName("New Record Created by TEV");
  record.setLastReadIndex(defaults.lastReadIndex);
  record.setHelpLevel(6);
  // Sets bit 1 alone, the value 2; the text for flags2 below sets bit 7 alone, the value 128.
  record.setFlags1(static_cast<std::uint8_t>(FlagValue("NYNNNNNN")));
  record.setFlags2(FlagValue("NNNNNNNY"));
  record.setRecordLength20(static_cast<std::uint8_t>(defaults.stride / 20));
  // The BBS keeps the width first: an 80 x 25 screen.
  record.setScreenWidth(80);
  record.setScreenLength(25);
  record.setProtocol(255);
  record.setFirstCallStamp(defaults.now);
  record.setPasswordChangeStamp(defaults.now);
  record.setLastCallStamp(defaults.now);
  record.setMsgArea(defaults.msgArea);
  record.setFileArea(defaults.fileArea);
  record.setAccessLevel(defaults.accessLevel);
  record.setClassOldLevel(defaults.classOldLevel);
}

}  // namespace tev
