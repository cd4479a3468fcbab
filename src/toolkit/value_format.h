#pragma once
// Pure functions that turn record values into the fixed-width texts shown on
// every screen, and fixed-width record text fields into editable texts.
#include <cstdint>
#include <string>
#include <string_view>

#include "state/bbs_tables.h"
#include "userfile/date_order.h"
#include "userfile/user_record.h"

namespace tev {

// The NUL and everything after it become blanks; the length stays.
std::string FieldToText(std::string_view field);
// Cut at a NUL and blank-padded when the trimmed text holds one; otherwise
// NUL-padded. Then cut to the width.
std::string TextToField(std::string_view text, std::size_t width);

// The last two decimal digits, with a leading "0" for one digit.
std::string TwoDigits(int value);
// 16 characters: the date (8, "Unknown " for day 0) then "hh:mm:ss".
std::string FormatStamp(DateStamp stamp, DateOrder date_order);
// "Unknown", "Male   " or "Female " (7 characters); other values are unknown.
std::string SexName(std::uint8_t sex);
// "TTY", "ANSI" ("Rip" with the RIP bit of flags1) or "Avatar" for any other
// mode.
std::string VideoModeName(std::uint8_t mode, std::uint8_t flags1);
// "Expert", "Regular" or "Novice" for 2, 4 and 6; "" for any other level.
std::string HelpLevelName(std::uint8_t level);
// 8 characters from dobDay, dobMonth, dobYear.
std::string FormatBirthDate(const UserRecord& record, DateOrder date_order);
// The expiry summary of the record screen.
std::string FormatExpiry(const UserRecord& record, const BbsTables& tables, DateOrder date_order);

// A number right-aligned in the width ("#####" pictures). A number that does
// not fit fills the width with "*" rather than spilling into its neighbour.
std::string FormatNumber(std::int64_t value, int width);
// Hundredths shown with two decimals, right-aligned in the width ("###.##"
// for width 6); "*" in every column when it does not fit.
std::string FormatHundredths(std::uint32_t hundredths, int width);

}  // namespace tev
