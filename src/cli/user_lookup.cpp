/*
 * Resolves a USER argument to records of the user file. UsersNamed first tries the argument as a
 * record number, which reads a single record; otherwise it converts the text to CP437 and compares
 * it with the name and alias of each record in turn. TheUserNamed accepts exactly one match and
 * reports the other cases on the error stream.
 */
#include "cli/user_lookup.h"

#include <charconv>
#include <optional>

#include "platform/cp437.h"
#include "platform/text.h"
#include "userfile/record_reader.h"

namespace tev {
namespace {

// The record number of "#N", one-based; nothing for any other argument.
std::optional<std::int64_t> RecordNumber(std::string_view user) {
  // A lone "#" has no digits and is looked up as a name.
  if (!user.starts_with('#') || user.size() == 1) return std::nullopt;
  const std::string_view digits = user.substr(1);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::int64_t number = 0;
  // On overflow from_chars reports an error, and INT64_MAX then fails the range check in
  // UsersNamed, so the argument stays a record number and is not retried as a name.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Too many digits for any record is a record beyond the file.
  return error == std::errc() ? number : INT64_MAX;
}

// Works on ASCII alone and ignores the locale, so CP437 bytes from 0x80 up compare exactly.
char LowerChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  }
  return true;
}

// A stored text up to its NUL, without the blanks that pad it.
std::string_view StoredText(RecordView user, UserField field) {
  const std::string_view text = UpToNul(user.Text(field));
  // For a text of nothing but blanks find_last_not_of gives npos, and npos + 1 wraps to 0, which
  // leaves an empty view.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

NamedUser UserAt(RecordView user, std::int32_t record) {
  return {record, std::string(StoredText(user, UserField::userName)),
          std::string(StoredText(user, UserField::alias))};
}

// The argument for a message, CP437: a character code page 437 lacks shows
// as "?".
std::string Shown(std::string_view user) {
  if (std::optional<std::string> cp437 = Utf8ToCp437(user)) return *cp437;
  std::string shown;
  for (char c : user) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes 0x80 to 0xBF continue a UTF-8 character and add nothing, so the three bytes E2 82 AC
    // come out as one "?".
    if (byte < 0x80) shown += c;
    if (byte >= 0xC0) shown += '?';  // the start of a character
  }
  return shown;
}

}  // namespace

std::vector<NamedUser> UsersNamed(Tev& tev, std::string_view user) {
  const RecordBuffer& rec = tev.rec;
  RecordReader reader(tev.files, tev.paths.UserFilePath, *rec.Layout, rec.Stride,
                      RecordReader::BlockFor(rec.Stride));
  std::vector<NamedUser> found;
  if (const std::optional<std::int64_t> number = RecordNumber(user)) {
    // Checked in 64 bits before the cast to 32. With LastRecord 9, "#1" is record 0 and "#10" is
    // record 9, while "#0" and "#11" find nobody.
    if (*number >= 1 && *number - 1 <= rec.LastRecord) {
      const auto record = static_cast<std::int32_t>(*number - 1);
      found.push_back(UserAt(reader.Read(record), record));
    }
    return found;
  }
  // A name no code page 437 text can spell is nobody's.
  const std::optional<std::string> wanted = Utf8ToCp437(user);
  // An empty text would otherwise match each user whose alias is blank.
  if (!wanted || wanted->empty()) return found;
  for (std::int32_t n = 0; n <= rec.LastRecord; ++n) {
    const RecordView view = reader.Read(n);
    // One test for both fields, so a user whose name and alias are the same is listed once and
    // does not look ambiguous.
    if (SameIgnoringCase(StoredText(view, UserField::userName), *wanted) ||
        SameIgnoringCase(StoredText(view, UserField::alias), *wanted)) {
      found.push_back(UserAt(view, n));
    }
  }
  return found;
}

std::variant<NamedUser, ExitStatus> TheUserNamed(Tev& tev, std::string_view user) {
  std::vector<NamedUser> found = UsersNamed(tev, user);
  if (found.size() == 1) return std::move(found.front());
  if (found.empty()) {
    tev.out.Complain("tev: no user '" + Shown(user) + "' in " + tev.paths.UserFilePath);
    return ExitStatus::kNothingMatched;
  }
  tev.out.Complain("tev: '" + Shown(user) + "' names " + std::to_string(found.size()) +
                   " users; name one by its record number:");
  // Numbers are printed one-based, ready to be typed back as "#N".
  for (const NamedUser& match : found) {
    std::string line = "  #" + std::to_string(match.record + 1) + " " + match.name;
    if (!match.alias.empty()) line += " (" + match.alias + ")";
    tev.out.Complain(line);
  }
  return ExitStatus::kUsage;
}

}  // namespace tev
