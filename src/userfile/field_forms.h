#pragma once
// The forms of the named fields (userfile/user_fields.h): how each kind of
// value is read from a record, written as text, checked and stored.
#include "userfile/user_fields.h"

namespace tev::forms {

// Texts up to their NUL; a name may not be empty.
extern const FieldForm kText, kName;
// Whole numbers of the stored field's width: a byte, a word or a signed long.
extern const FieldForm kNumber, kReadOnlyNumber;
// The record's number as the export counts it, and the days since the last call.
extern const FieldForm kRecordNumber, kDaysSinceCall;
// A level by number or class name; the access level also takes the class's
// compatibility level. The class name of the access level.
extern const FieldForm kLevel, kClass;
// A word of hundredths, "12.34".
extern const FieldForm kHundredths;
// The date word and the time word of a stamp.
extern const FieldForm kDate, kTime;
extern const FieldForm kBirthDate;
// Names for stored numbers.
extern const FieldForm kState, kHelpLevel, kSex, kVideoMode, kExpiryBy, kExpiryAction;
// Names from the BBS's configuration: language, protocol and archiver.
extern const FieldForm kConfiguredName;
extern const FieldForm kFlags, kKeys;
extern const FieldForm kEncrypted, kHasPassword;
extern const FieldForm kDescription1, kDescription2, kDescription3;

// The day number that stands for no date: below every date a stamp holds.
std::int64_t NoDateDay();

}  // namespace tev::forms
