#include "startup/user_export.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/failure.h"
#include "screen/flag_block.h"
#include "startup/export_fields.h"
#include "userfile/record_reader.h"
#include "userfile/record_text.h"

namespace tev {
namespace {

// Rows are written through a cursor into a buffer with room for a whole
// row, rather than appended to a string piece by piece, and handed on about
// this many bytes at a time.
constexpr std::size_t kFlushSize = 64 * 1024;

constexpr std::array<std::string_view, 12> kColumns = {"record",    "name",  "alias", "city",
                                                       "phone",     "class", "level", "calls",
                                                       "last_call", "state", "flags", "keys"};

char* Put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

char* PutNumber(char* at, std::int64_t number) {
  return std::to_chars(at, at + 20, number).ptr;
}

// A stamp of day 0, or of a month no calendar has, holds no date.
bool HoldsDate(DateStamp stamp) {
  return stamp.Day() != 0 && stamp.Month() >= 1 && stamp.Month() <= 12;
}

// "YYYY-MM-DD".
char* PutIsoDate(char* at, DateStamp stamp) {
  at = PutNumber(at, stamp.Year());
  for (const int part : {stamp.Month(), stamp.Day()}) {
    *at++ = '-';
    *at++ = static_cast<char>('0' + part / 10);
    *at++ = static_cast<char>('0' + part % 10);
  }
  return at;
}

std::string_view StateName(std::uint16_t state) {
  switch (state) {
    case kStateDeleted:
      return "deleted";
    case kStatePermanent:
      return "permanent";
    default:
      return "normal";
  }
}

// What goes in front of each column's value: the separator, and in JSON
// the name.
using ColumnPrefixes = std::array<std::string, kColumns.size()>;

ColumnPrefixes PrefixesOf(ExportFormat format) {
  ColumnPrefixes prefixes;
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    if (format == ExportFormat::kJson) {
      prefixes[i] = (i == 0 ? "{\"" : ",\"") + std::string(kColumns[i]) + "\":";
    } else if (i > 0) {
      prefixes[i] = ",";
    }
  }
  return prefixes;
}

// The values of one row, in column order, in the export's format.
class Row {
 public:
  Row(ExportFormat format, const ColumnPrefixes& prefixes, char* at)
      : json_(format == ExportFormat::kJson), prefixes_(prefixes), at_(at) {}

  // A stored text field, CP437.
  void Field(std::string_view field) {
    Next();
    at_ = json_ ? PutJsonField(at_, field) : PutCsvField(at_, field);
  }
  // A text of the program's own, in parts: ASCII without quotes or commas.
  void Plain(std::initializer_list<std::string_view> parts) {
    Next();
    if (json_) *at_++ = '"';
    for (const std::string_view part : parts) at_ = Put(at_, part);
    if (json_) *at_++ = '"';
  }
  void Number(std::int64_t number) {
    Next();
    at_ = PutNumber(at_, number);
  }
  void Date(DateStamp stamp) {
    if (!HoldsDate(stamp)) {
      Next();
      if (json_) at_ = Put(at_, "null");
      return;
    }
    char date[16];
    Plain({std::string_view(date, static_cast<std::size_t>(PutIsoDate(date, stamp) - date))});
  }
  // Where the row ends.
  char* End() {
    *at_++ = json_ ? '}' : '\n';
    return at_;
  }

 private:
  void Next() { at_ = Put(at_, prefixes_[column_++]); }

  bool json_;
  const ColumnPrefixes& prefixes_;
  char* at_;
  std::size_t column_ = 0;
};

// The labels of the flags that the record screen shows "Y", blank-separated
// ("ChatA HotKy More"). Each block of the flag screen has the texts of its
// 64 combinations made beforehand: two tables small enough to stay in the
// cache, where one of all 4,096 would not.
class ShownFlags {
 public:
  ShownFlags() {
    for (std::size_t block = 0; block < 2; ++block) {
      for (std::size_t shown = 0; shown < kCombinations; ++shown) {
        std::string& text = texts_[block][shown];
        for (std::size_t row = 0; row < kFlagRows; ++row) {
          if ((shown >> row & 1) == 0) continue;
          if (!text.empty()) text += ' ';
          text += Label(kFlagCells[block][row]);
        }
      }
    }
  }

  // The text with every flag shown.
  std::size_t Longest() const { return texts_[0].back().size() + 1 + texts_[1].back().size(); }

  // The text in three parts, the blocks' and the blank between them, which
  // the row puts together where it writes them.
  std::array<std::string_view, 3> Of(RecordView user) const {
    const std::uint16_t flags1 = user.Byte(UserField::flags1);
    const std::uint16_t flags2 = user.Word(UserField::flags2);
    const std::string& left = texts_[0][Shown(kFlagCells[0], flags1, flags2)];
    const std::string& right = texts_[1][Shown(kFlagCells[1], flags1, flags2)];
    return {left, left.empty() || right.empty() ? "" : " ", right};
  }

 private:
  static constexpr std::size_t kCombinations = std::size_t{1} << kFlagRows;

  // The label without its blanks and colon ("More").
  static std::string Label(const FlagCell& cell) {
    std::string name;
    for (const char* c = cell.label; *c != '\0'; ++c) {
      if (*c != ' ' && *c != ':') name += *c;
    }
    return name;
  }

  // Bit k for row k of the block when it shows "Y". Without a branch: the
  // bits of one user after another are as good as random, and a jump
  // mispredicted per flag cost more than the rest of the row.
  static std::size_t Shown(const FlagCell (&block)[kFlagRows], std::uint16_t flags1,
                           std::uint16_t flags2) {
    std::size_t shown = 0;
    for (std::size_t row = 0; row < kFlagRows; ++row) {
      const FlagCell& cell = block[row];
      const std::uint16_t bits = cell.text == FlagText::kFlags1 ? flags1 : flags2;
      shown |= ((bits >> cell.bit & 1) ^ static_cast<std::size_t>(cell.inverted)) << row;
    }
    return shown;
  }

  std::array<std::array<std::string, kCombinations>, 2> texts_;
};

// The characters of the keys set, "1"-"8" then "A"-"X".
std::string_view SetKeys(std::uint32_t keys, std::array<char, 32>& text) {
  std::size_t size = 0;
  for (std::uint32_t left = keys; left != 0; left &= left - 1) {
    text[size++] = KeyCharacter(std::countr_zero(left));
  }
  return {text.data(), size};
}

// Writes the users' rows, keeping what it works out (class names, flag
// texts) from one user to the next.
class UserRows {
 public:
  UserRows(const BbsTables& tables, const RecordLayout& layout, ExportFormat format)
      : tables_(tables), format_(format), prefixes_(PrefixesOf(format)) {
    std::size_t fields = 0;
    for (UserField field :
         {UserField::userName, UserField::alias, UserField::city, UserField::phone}) {
      fields += layout[field].width;
    }
    for (const AccessClass& c : tables.AccessClasses)
      longest_class_ = std::max(longest_class_, c.name.size());
    room_ = kMostBytesPerFieldByte * (fields + longest_class_) + flags_.Longest() + kKeys +
            // The numbers, the date, the state, separators, quotes and
            // JSON's names take less.
            512;
  }

  // The most bytes one row can take.
  std::size_t Room() const { return room_; }

  // Writes the row at the cursor and returns where it ends.
  char* Write(char* at, RecordView user, std::int64_t record_number) {
    const std::uint16_t level = user.Word(UserField::accessLevel);
    std::array<char, kKeys> keys;
    Row row(format_, prefixes_, at);
    row.Number(record_number);
    row.Field(user.Text(UserField::userName));
    row.Field(user.Text(UserField::alias));
    row.Field(user.Text(UserField::city));
    row.Field(user.Text(UserField::phone));
    row.Field(ClassOf(level));
    row.Number(level);
    row.Number(user.Word(UserField::callCount));
    row.Date(user.Stamp(UserField::lastCallStamp));
    row.Plain({StateName(user.Word(UserField::recordState))});
    const auto [left, blank, right] = flags_.Of(user);
    row.Plain({left, blank, right});
    row.Plain({SetKeys(user.Long(UserField::keys), keys)});
    return row.End();
  }

 private:
  static constexpr std::size_t kKeys = 32;

  // The levels a file holds are few: the last one's name is kept.
  const std::string& ClassOf(std::uint16_t level) {
    if (!class_level_ || *class_level_ != level) {
      class_level_ = level;
      class_name_ = ClassName(tables_, level);
    }
    return class_name_;
  }

  const BbsTables& tables_;
  ExportFormat format_;
  ColumnPrefixes prefixes_;
  ShownFlags flags_;
  std::size_t longest_class_ = 0;
  std::size_t room_ = 0;
  std::optional<std::uint16_t> class_level_;
  std::string class_name_;
};

}  // namespace

void ExportUsers(Tev& tev, ExportFormat format) {
  const RecordBuffer& rec = tev.rec;
  RecordReader reader(tev.files, tev.paths.UserFilePath, *rec.Layout, rec.Stride,
                      RecordReader::BlockFor(rec.Stride));
  UserRows rows(tev.bbs, *rec.Layout, format);
  std::vector<char> buffer(kFlushSize + rows.Room());
  char* at = buffer.data();
  auto flush = [&] {
    if (!tev.out.Data({buffer.data(), static_cast<std::size_t>(at - buffer.data())})) {
      Fail(Failure::kExportWrite);
    }
    at = buffer.data();
  };
  if (format == ExportFormat::kCsv) {
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
      if (i > 0) *at++ = ',';
      at = Put(at, kColumns[i]);
    }
    *at++ = '\n';
  } else {
    at = Put(at, "[\n");
  }
  for (std::int32_t n = 0; n <= rec.LastRecord; ++n) {
    if (format == ExportFormat::kJson && n > 0) at = Put(at, ",\n");
    at = rows.Write(at, reader.Read(n), std::int64_t{n} + 1);
    if (static_cast<std::size_t>(at - buffer.data()) >= kFlushSize) flush();
  }
  if (format == ExportFormat::kJson) at = Put(at, "\n]\n");
  flush();
}

}  // namespace tev
