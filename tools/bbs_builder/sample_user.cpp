/*
 * Generates varied but repeatable users from their number alone. Mix hashes the number with a
 * property number, and Pick and Between turn the hash into a list entry or a value in a range. No
 * generator state is kept, so users can be built in any sequence, and one property can change
 * without disturbing those drawn from other numbers. SampleUser fills the record in an order that
 * matters where one field builds on another, as with the flags and the password.
 */
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bbs_builder/bbs_tree.h"
#include "userfile/password_digest.h"

namespace tev::builder {
namespace {

// A well-mixed number for user n and one of its properties, so that the
// properties vary independently of each other.
std::uint32_t Mix(int n, std::uint32_t property) {
  // The 64-bit arithmetic is unsigned, so overflow wraps in a defined way and gives the same
  // result everywhere. The shifts and multiplications below spread each input bit, so that
  // neighbouring users do not get neighbouring values.
  std::uint64_t x =
      static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ull + property * 0xBF58476Dull;
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  return static_cast<std::uint32_t>(x);
}

template <typename T>
const T& Pick(const std::vector<T>& list, int n, std::uint32_t property) {
  // An entry repeated in a list is picked proportionally more often. The list must not be empty,
  // as its size is the divisor.
  return list[Mix(n, property) % list.size()];
}

int Between(int n, std::uint32_t property, int low, int high) {
  // Both ends are included: 200 to 989 has 790 possible values. This needs low <= high.
  return low + static_cast<int>(Mix(n, property) % static_cast<std::uint32_t>(high - low + 1));
}

// Names and cities in code page 437 (0x81 u-umlaut, 0x82 e-acute, 0x87 c-cedilla,
// 0x94 o-umlaut).
const std::vector<std::string> kFirstNames{
    "John",   "Mary",   "Peter",     "Linda", "Robert",      "Susan",   "Michael",  "Karen",
    "David",  "Nancy",  "J\x81rgen", "Helga", "Fran\x87ois", "Ren\x82", "Paolo",    "Giulia",
    "Thomas", "Sandra", "Kevin",     "Donna", "Brian",       "Carol",   "Gary",     "Sharon",
    "Steven", "Laura",  "Jeff",      "Amy",   "Mark",        "Diane",   "Bj\x94rn", "Ingrid",
    "Wes",    "Tina",   "Doug",      "Ellen", "Frank",       "Gail",    "Hank",     "Irene",
};
// 41 entries against 40 first names: the lengths share no factor, which keeps the name pairs in
// SampleUser from repeating early. Changing either length changes that period.
const std::vector<std::string> kLastNames{
    "Anderson", "Baker",  "Carter", "Dawson",   "Edwards", "Fischer",   "Gallagher",
    "Hughes",   "Ivanov", "Jensen", "Kowalski", "Lambert", "M\x81ller", "Nguyen",
    "O'Brien",  "Peters", "Quinn",  "Rossi",    "Schmidt", "Thompson",  "Underwood",
    "Vogel",    "Walker", "Young",  "Zimmer",   "Bishop",  "Chandler",  "Dupont",
    "Evans",    "Foster", "Gibson", "Harper",   "Keller",  "Lindqvist", "Moreau",
    "Novak",    "Parker", "Reyes",  "Sorensen", "Turner",  "Weber",
};
const std::vector<std::string> kAliases{
    "Nighthawk", "ByteRider", "Modem Mike", "Sysop Jr", "PhreakOut", "Zmodem Zed",
    "Old Timer", "DarkStar",  "QWK Reader", "Echo Fan", "Lurker",    "Doc Ansi",
};
// One city is split into two literals because a hex escape takes every hex digit that follows;
// unsplit, the "a" after \x82 would become part of the escape.
const std::vector<std::string> kCities{
    "Kingston, ON",
    "Ottawa, ON",
    "Toronto, ON",
    "Montr\x82"
    "al, QC",
    "Halifax, NS",
    "Boston, MA",
    "Portland, OR",
    "Austin, TX",
    "Denver, CO",
    "Seattle, WA",
    "M\x81nchen, DE",
    "Hamburg, DE",
    "Lyon, FR",
    "Milano, IT",
    "Oslo, NO",
    "Cape Town, ZA",
    "Melbourne, AU",
    "Wellington, NZ",
    "Dublin, IE",
    "Leeds, UK",
};
const std::vector<std::string> kPasswordWords{
    "falcon", "modem", "sunset", "qwerty", "amber", "zephyr", "orbit", "pascal", "turbo", "maple",
};
// Area "1" is listed twice, so it comes up for about two users in six.
const std::vector<std::string> kMessageAreas{"1", "1", "2", "3", "MUF", "NET"};
const std::vector<std::string> kFileAreas{"1", "1", "2", "3"};
// Level 30 fills four of the fifteen places. Each value here is the level of a standard class, so
// OldLevelOf finds a match; Sysop and Hidden are left out.
const std::vector<std::uint16_t> kLevels{0, 10, 20, 20, 30, 30, 30, 30, 40, 40, 50, 60, 70, 80, 90};
const std::vector<std::uint8_t> kProtocols{255, 250, 250, 250, 254, 253, 252, 251, 249};
const std::vector<std::uint8_t> kHelpLevels{6, 4, 4, 2};
const std::vector<std::uint8_t> kVideoModes{0, 1, 1, 1, 2};

std::string Phone(int n, std::uint32_t property) {
  char text[20];
  // Uses the given property number and the two after it. The text is always 14 characters, which
  // fits the buffer with its NUL.
  std::snprintf(text, sizeof text, "(%03d) %03d-%04d", Between(n, property, 200, 989),
                Between(n, property + 1, 200, 999), Between(n, property + 2, 0, 9999));
  return text;
}

DateStamp StampOfDay(std::chrono::sys_days day, int n, std::uint32_t property) {
  const std::chrono::year_month_day ymd(day);
  // The time of day takes three property numbers from the one given: a stamp started at 12 uses
  // 12, 13 and 14, so the next one starts at 15.
  return MakeStamp(static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                   static_cast<int>(unsigned(ymd.day())), Between(n, property, 0, 23),
                   Between(n, property + 1, 0, 59), Between(n, property + 2, 0, 59));
}

std::uint16_t OldLevelOf(std::uint16_t level) {
  for (const ClassDefinition& c : StandardClasses()) {
    // The cast keeps the bit pattern, so Transient's -2 is returned as 65534.
    if (c.level == level) return static_cast<std::uint16_t>(c.old_level);
  }
  return 0;
}

void SetPassword(UserRecord& user, int n) {
  const std::string password = Pick(kPasswordWords, n, 42) + std::to_string(Between(n, 43, 1, 99));
  // About one user in six gets the digest. The flag and the digest are set together, because the
  // flag tells how the password field is to be read.
  if (Mix(n, 40) % 6 == 0) {
    // Stored encrypted, as the BBS keeps most passwords: their digest.
    user.setFlags1(static_cast<std::uint8_t>(user.flags1() | kEncryptedPassword));
    user.setPassword(PasswordDigest(password));
    return;
  }
  user.setPassword(password);
}

void SetExpiry(UserRecord& user, int n, std::chrono::sys_days last_call) {
  // Two of the twelve outcomes set a rule; the other ten leave the expiry fields as they are.
  switch (Mix(n, 50) % 12) {
    case 0:  // by date, then demoted to Limited
      user.setExpiryFlags(0x01 | 0x04);
      user.setExpiryDemoteLevel(20);
      user.setExpiryDate(StampOfDay(last_call + std::chrono::days(365), n, 51));
      break;
    case 1:  // after some hours on-line, then hung up
      user.setExpiryFlags(0x02 | 0x08);
      // A whole number of hours given in minutes: 360 to 3600.
      user.setExpiryMinutes(Between(n, 52, 6, 60) * 60);
      break;
    default:
      break;
  }
}

}  // namespace

DateStamp MakeStamp(int year, int month, int day, int hours, int minutes, int seconds) {
  // Packs a DOS date and time: years since 1980 from bit 9, month from bit 5, then the day; hours
  // from bit 11, minutes from bit 5, then seconds in steps of two. 1 January 1992, 00:05:00 gives
  // 12 * 512 + 32 + 1 = 6177 and 160. An odd second is rounded down, and years before 1980 cannot
  // be represented.
  return {static_cast<std::uint16_t>((year - 1980) * 512 + month * 32 + day),
          static_cast<std::uint16_t>(hours * 2048 + minutes * 32 + seconds / 2)};
}

UserRecord SampleUser(int n) {
  using namespace std::chrono;
  UserRecord user;
  // User 1 gets first name 1 and last name 1 * 7 + 3 = 10. As 7 shares no factor with 41, a pair
  // of names first repeats after 40 * 41 = 1640 users.
  user.setUserName(kFirstNames[n % kFirstNames.size()] + " " +
                   kLastNames[(n * 7 + 3) % kLastNames.size()]);
  user.setCity(Pick(kCities, n, 1));
  if (Mix(n, 2) % 3 == 0) user.setAlias(Pick(kAliases, n, 3));
  user.setPhone(Phone(n, 4));
  if (Mix(n, 7) % 4 == 0) user.setDataPhone(Phone(n, 8));
  user.setLastReadIndex(static_cast<std::uint16_t>(n));
  // Counted in units of 20 bytes: 23 * 20 = 460.
  user.setRecordLength20(23);

  const sys_days first_call = sys_days(1992y / January / 1) + days(Between(n, 10, 0, 1500));
  // Counted from the first call, so the last call is never on an earlier day.
  const sys_days last_call = first_call + days(Between(n, 11, 0, 900));
  user.setFirstCallStamp(StampOfDay(first_call, n, 12));
  user.setLastCallStamp(StampOfDay(last_call, n, 15));
  user.setPasswordChangeStamp(StampOfDay(first_call + days(Between(n, 18, 0, 300)), n, 19));
  user.setLastFileScanStamp(StampOfDay(last_call - days(Between(n, 22, 0, 40)), n, 23));

  // Drawn once and reused for the old level here and for the keys further down, so the three
  // agree.
  const std::uint16_t level = Pick(kLevels, n, 26);
  user.setAccessLevel(level);
  user.setClassOldLevel(OldLevelOf(level));
  user.setCallCount(static_cast<std::uint16_t>(Between(n, 27, 1, 1200)));
  user.setCallsToday(static_cast<std::uint16_t>(Between(n, 28, 0, 3)));
  user.setTimeToday(static_cast<std::uint16_t>(Between(n, 29, 0, 90)));
  user.setTimeCredit(static_cast<std::uint16_t>(Mix(n, 30) % 5 == 0 ? Between(n, 31, 5, 120) : 0));
  user.setMsgsRead(Between(n, 32, 0, 25000));
  user.setMsgsWritten(Between(n, 33, 0, 1500));
  user.setFilesUploaded(Between(n, 34, 0, 300));
  // Derived from the file count at 20 to 900 KB a file, so a user without uploads has no uploaded
  // kilobytes. The download totals work the same way.
  user.setKbUploaded(user.filesUploaded() * Between(n, 35, 20, 900));
  user.setFilesDownloaded(Between(n, 36, 0, 900));
  user.setKbDownloaded(user.filesDownloaded() * Between(n, 37, 20, 900));
  user.setFilesDownloadedToday(Between(n, 38, 0, 4));
  user.setKbDownloadedToday(user.filesDownloadedToday() * Between(n, 39, 20, 900));
  if (Mix(n, 44) % 7 == 0) {
    // Credit is 100 to 5000 in steps of 100, debit 0 to 1000 in steps of 25.
    user.setMatrixCredit(static_cast<std::uint16_t>(Between(n, 45, 1, 50) * 100));
    user.setMatrixDebit(static_cast<std::uint16_t>(Between(n, 46, 0, 40) * 25));
  }
  if (Mix(n, 47) % 9 == 0) {
    user.setPointCredit(Between(n, 48, 100, 5000));
    user.setPointDebit(Between(n, 49, 0, 100));
  }

  user.setHelpLevel(Pick(kHelpLevels, n, 53));
  user.setVideoMode(Pick(kVideoModes, n, 54));
  // Only the low six bits are random. Bit 0x80 is added solely for video mode 1, which is why the
  // video mode is set first.
  std::uint8_t flags1 = static_cast<std::uint8_t>(Mix(n, 55) & 0x3F);
  if (user.videoMode() == 1 && Mix(n, 56) % 8 == 0) flags1 |= 0x80;  // RIP graphics
  user.setFlags1(flags1);
  // The mask clears bits 0x04 and 0x20 and everything above the low byte; bit 0x02 is always set.
  user.setFlags2(static_cast<std::uint16_t>((Mix(n, 57) & 0xDB) | 0x02));
  user.setNulls(static_cast<std::uint8_t>(Mix(n, 58) % 10 == 0 ? Between(n, 59, 1, 20) : 0));
  user.setScreenWidth(80);
  user.setScreenLength(static_cast<std::uint8_t>(Mix(n, 60) % 6 == 0 ? 43 : 25));
  user.setSex(static_cast<std::uint8_t>(Mix(n, 61) % 3));
  user.setProtocol(Pick(kProtocols, n, 62));
  user.setCompressor(static_cast<std::uint8_t>(Mix(n, 63) % 4));
  // Users below level 30 get no keys; the others get a random choice from the bits in the mask.
  user.setKeys(level >= 30 ? Mix(n, 64) & 0x00F3013Fu : 0);
  user.setMsgArea(Pick(kMessageAreas, n, 65));
  user.setFileArea(Pick(kFileAreas, n, 66));

  if (Mix(n, 67) % 5 != 0) {
    user.setDobYear(static_cast<std::uint16_t>(Between(n, 68, 1935, 1982)));
    user.setDobMonth(static_cast<std::uint8_t>(Between(n, 69, 1, 12)));
    // Stopping at 28 makes the date valid in every month, February included.
    user.setDobDay(static_cast<std::uint8_t>(Between(n, 70, 1, 28)));
  } else {
    user.setDobYear(1980);  // the BBS's "unknown" birth date
  }
  // Has to follow setFlags1 above, which replaces the whole byte and would drop the
  // encrypted-password bit set here.
  SetPassword(user, n);
  SetExpiry(user, n, last_call);
  return user;
}

}  // namespace tev::builder
