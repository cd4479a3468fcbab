/*
 * Holds the table of fields that can be named in text, and the functions that look them up, list
 * them and set them. A row ties a name to a kind, a record field and a FieldForm, through which
 * values are read and written. FindField turns a typed name into a row, FieldList does so for a
 * comma-separated list, and SetField changes a UserChange through the row's form. The description
 * is one text but is edited as fixed-width lines, which SplitDescription and JoinDescription
 * convert between.
 */
#include "userfile/user_fields.h"

#include <array>

#include "platform/text.h"
#include "userfile/field_forms.h"

namespace tev {
namespace {

using K = FieldKind;
using F = UserField;

// The mask of record fields a row reads besides the one in its third column: flags is placed at
// flags1 but needs flags2 as well.
constexpr std::uint64_t AlsoReads(UserField field) {
  return FieldBit(field);
}
// The same for two further fields, as dob needs, whose year, month and day are stored apart.
constexpr std::uint64_t AlsoReads(UserField field, UserField other) {
  return FieldBit(field) | FieldBit(other);
}

// The export's columns come first, in its order; the rest as the record
// screen shows them, top to bottom.
constexpr std::size_t kExportColumns = 12;
// The array's length follows from the rows, but their order matters: the first kExportColumns,
// record to keys, are the export, so a row inserted among them pushes keys out of it. Names must
// be in lower case, as FindField lowers only the typed name, and the description rows must end in
// their line's digit, which SetField reads.
const std::array kFields = {
    NamedField{"record", K::kNumber, F::userName, &forms::kRecordNumber,
               "the record's number, from 1 (read only)"},
    NamedField{"name", K::kText, F::userName, &forms::kName, "the user's name"},
    NamedField{"alias", K::kText, F::alias, &forms::kText, "the alias"},
    NamedField{"city", K::kText, F::city, &forms::kText, "the city"},
    NamedField{"phone", K::kText, F::phone, &forms::kText, "the voice phone number"},
    NamedField{"class", K::kText, F::accessLevel, &forms::kClass,
               "the access class of the level (setting it sets the level)"},
    NamedField{"level", K::kNumber, F::accessLevel, &forms::kLevel,
               "the access level, a number or a class name"},
    NamedField{"calls", K::kNumber, F::callCount, &forms::kNumber, "calls to the BBS"},
    NamedField{"last_call", K::kDate, F::lastCallStamp, &forms::kDate, "the date of the last call"},
    NamedField{"state", K::kChoice, F::recordState, &forms::kState, "normal, deleted or permanent"},
    NamedField{"flags", K::kFlags, F::flags1, &forms::kFlags,
               "the flags shown Y: BadLg ChatA CLScr FScRd HotKy IBMch Listd MaxEd More Nerd "
               "Tabs UsdMx",
               false, AlsoReads(F::flags2)},
    NamedField{"keys", K::kKeys, F::keys, &forms::kKeys, "the keys set, 1-8 and A-X"},
    NamedField{"data_phone", K::kText, F::dataPhone, &forms::kText, "the data phone number"},
    NamedField{"last_call_time", K::kTime, F::lastCallStamp, &forms::kTime,
               "the time of the last call"},
    NamedField{"days_since_call", K::kNumber, F::lastCallStamp, &forms::kDaysSinceCall,
               "days from the last call to today (read only)", false, 0, true},
    NamedField{"first_call", K::kDate, F::firstCallStamp, &forms::kDate,
               "the date of the first call"},
    NamedField{"first_call_time", K::kTime, F::firstCallStamp, &forms::kTime,
               "the time of the first call"},
    NamedField{"calls_today", K::kNumber, F::callsToday, &forms::kNumber, "calls today"},
    NamedField{"time_today", K::kNumber, F::timeToday, &forms::kNumber, "minutes on line today"},
    NamedField{"time_credit", K::kNumber, F::timeCredit, &forms::kNumber, "minutes of credit"},
    NamedField{"help_level", K::kChoice, F::helpLevel, &forms::kHelpLevel,
               "novice, regular or expert"},
    NamedField{"video_mode", K::kChoice, F::videoMode, &forms::kVideoMode,
               "tty, ansi, avatar or rip", false, AlsoReads(F::flags1)},
    NamedField{"nulls", K::kNumber, F::nulls, &forms::kNumber, "nulls after each line"},
    NamedField{"screen_width", K::kNumber, F::screenWidth, &forms::kNumber, "screen columns"},
    NamedField{"screen_length", K::kNumber, F::screenLength, &forms::kNumber, "screen lines"},
    NamedField{"sex", K::kChoice, F::sex, &forms::kSex, "unknown, male or female"},
    NamedField{"dob", K::kDate, F::dobYear, &forms::kBirthDate, "the date of birth", false,
               AlsoReads(F::dobMonth, F::dobDay)},
    NamedField{"language", K::kChoice, F::language, &forms::kConfiguredName,
               "the language, by name or number"},
    NamedField{"protocol", K::kChoice, F::protocol, &forms::kConfiguredName,
               "the transfer protocol, by name or number"},
    NamedField{"archiver", K::kChoice, F::compressor, &forms::kConfiguredName,
               "the archiver, by name or number"},
    NamedField{"msg_area", K::kText, F::msgArea, &forms::kText, "the message area"},
    NamedField{"file_area", K::kText, F::fileArea, &forms::kText, "the file area"},
    NamedField{"msgs_read", K::kNumber, F::msgsRead, &forms::kNumber, "messages read"},
    NamedField{"msgs_written", K::kNumber, F::msgsWritten, &forms::kNumber, "messages written"},
    NamedField{"files_uploaded", K::kNumber, F::filesUploaded, &forms::kNumber, "files uploaded"},
    NamedField{"kb_uploaded", K::kNumber, F::kbUploaded, &forms::kNumber, "KB uploaded"},
    NamedField{"files_downloaded", K::kNumber, F::filesDownloaded, &forms::kNumber,
               "files downloaded"},
    NamedField{"kb_downloaded", K::kNumber, F::kbDownloaded, &forms::kNumber, "KB downloaded"},
    NamedField{"files_downloaded_today", K::kNumber, F::filesDownloadedToday, &forms::kNumber,
               "files downloaded today"},
    NamedField{"kb_downloaded_today", K::kNumber, F::kbDownloadedToday, &forms::kNumber,
               "KB downloaded today"},
    NamedField{"matrix_credit", K::kHundredths, F::matrixCredit, &forms::kHundredths,
               "netmail credit, 0.00 to 655.35"},
    NamedField{"matrix_debit", K::kHundredths, F::matrixDebit, &forms::kHundredths,
               "netmail debit, 0.00 to 655.35"},
    NamedField{"point_credit", K::kNumber, F::pointCredit, &forms::kNumber, "points of credit"},
    NamedField{"point_debit", K::kNumber, F::pointDebit, &forms::kNumber, "points spent"},
    NamedField{"expiry_by", K::kChoice, F::expiryFlags, &forms::kExpiryBy,
               "what the subscription counts: none, date or minutes"},
    NamedField{"expiry_action", K::kChoice, F::expiryFlags, &forms::kExpiryAction,
               "what happens when it runs out: none, demote or hang_up"},
    NamedField{"expiry_date", K::kDate, F::expiryDate, &forms::kDate,
               "the date the subscription runs out"},
    NamedField{"expiry_minutes", K::kNumber, F::expiryMinutes, &forms::kNumber,
               "the minutes the subscription has left"},
    NamedField{"expiry_level", K::kNumber, F::expiryDemoteLevel, &forms::kLevel,
               "the level to demote to, a number or a class name"},
    NamedField{"password_changed", K::kDate, F::passwordChangeStamp, &forms::kDate,
               "the date the password was last changed"},
    NamedField{"password_changed_time", K::kTime, F::passwordChangeStamp, &forms::kTime,
               "the time the password was last changed"},
    NamedField{"last_file_scan", K::kDate, F::lastFileScanStamp, &forms::kDate,
               "the date of the last new-files scan"},
    NamedField{"last_file_scan_time", K::kTime, F::lastFileScanStamp, &forms::kTime,
               "the time of the last new-files scan"},
    NamedField{"has_password", K::kYesNo, F::password, &forms::kHasPassword,
               "whether a password is set (read only: tev passwd sets it)"},
    NamedField{"encrypted", K::kYesNo, F::flags1, &forms::kEncrypted,
               "whether the password is kept as its digest (read only)"},
    NamedField{"slot", K::kNumber, F::lastReadIndex, &forms::kReadOnlyNumber,
               "the user's last-read slot (read only)"},
    NamedField{"description_1", K::kText, F::descriptionOffset, &forms::kDescription1,
               "the first line of the description", true},
    NamedField{"description_2", K::kText, F::descriptionOffset, &forms::kDescription2,
               "the second line of the description", true},
    NamedField{"description_3", K::kText, F::descriptionOffset, &forms::kDescription3,
               "the third line of the description", true},
};

// Pointers into kFields, which lives as long as the program, so a caller may keep them and compare
// them with what FindField returns.
const std::array<const NamedField*, kExportColumns> kExportFields = [] {
  std::array<const NamedField*, kExportColumns> fields{};
  for (std::size_t i = 0; i < kExportColumns; ++i) fields[i] = &kFields[i];
  return fields;
}();

}  // namespace

DescriptionLines SplitDescription(std::string_view text) {
  DescriptionLines lines;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    // substr throws when it starts beyond the end, so the start is held to the text's length and
    // missing lines come out empty. Text beyond the last line is dropped.
    const std::size_t from = std::min(line * kDescriptionLineWidth, text.size());
    lines[line] = std::string(text.substr(from, kDescriptionLineWidth));
  }
  return lines;
}

// Each line padded to its width, as the record screen's editor stores
// them; no lines at all are no description.
std::string JoinDescription(const DescriptionLines& lines) {
  std::string text;
  // The padding puts line n at n * kDescriptionLineWidth, the place where SplitDescription cuts;
  // without it a short first line would pull the second one up into it.
  for (const std::string& line : lines) text += FitText(line, kDescriptionLineWidth);
  return TrimRight(text).empty() ? std::string() : text;
}

// Refuses a read-only field, passes over a value the field already has, and otherwise lets the
// form's setter work on a copy. An empty result means success, whether or not something changed.
std::optional<FieldError> SetField(const NamedField& field, std::string_view value,
                                   UserChange& change, const FieldContext& context) {
  if (!field.Settable()) {
    return FieldError{std::string(field.name) + " cannot be set"};
  }
  if (field.needsDescription && change.description) {
    // A line set before in the same change is compared with that text.
    const std::size_t line = static_cast<std::size_t>(field.name.back() - '1');
    // description_2 ends in '2', so '2' - '1' gives index 1. The line may carry padding, which is
    // trimmed before the comparison; the typed value is compared as it is.
    if (TrimRight((*change.description)[line]) == value) return std::nullopt;
  } else if (field.Text(change.record.view(), context) == value) {
    // Returning here also means that the setter's checks are not run on a value equal to the shown
    // one.
    return std::nullopt;
  }
  // A setter may fail after altering part of what it was given, so it works on a copy and change
  // is replaced only on success; fields set earlier in the same change survive a later failure.
  UserChange changed = change;
  if (std::optional<FieldError> error = field.form->set(field, value, changed, context)) {
    return error;
  }
  change = std::move(changed);
  return std::nullopt;
}

std::span<const NamedField> NamedFields() {
  return kFields;
}

const NamedField* FindField(std::string_view name) {
  // Only the typed name is lowered, so "Last_Call" finds last_call. Blanks are not trimmed here;
  // FieldList does that before it calls.
  const std::string wanted = LowerCase(name);
  for (const NamedField& field : kFields) {
    if (field.name == wanted) return &field;
  }
  return nullptr;
}

// Reads "name, CITY" as name and city, in the order given, and a field named twice is listed
// twice. One bad name discards the whole list; error is written only then.
std::optional<std::vector<const NamedField*>> FieldList(std::string_view names,
                                                        std::string& error) {
  std::vector<const NamedField*> fields;
  while (true) {
    const std::size_t comma = names.find(',');
    const std::string name = Trim(names.substr(0, comma));
    const NamedField* field = FindField(name);
    if (field == nullptr) {
      // An empty name arises from an empty list, from two commas in a row and from a trailing
      // comma, as "name," leaves an empty rest for another pass.
      error = name.empty() ? "an empty field name" : "unknown field '" + name + "'";
      return std::nullopt;
    }
    fields.push_back(field);
    // The loop must end before the next line: npos + 1 wraps to 0, which would remove nothing and
    // read the same name for ever.
    if (comma == std::string_view::npos) return fields;
    names.remove_prefix(comma + 1);
  }
}

std::span<const NamedField* const> ExportFields() {
  return kExportFields;
}

}  // namespace tev
