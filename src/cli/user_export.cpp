#include "cli/user_export.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cli/export_fields.h"
#include "platform/text.h"
#include "screen/flag_block.h"
#include "userfile/record_reader.h"
#include "userfile/record_text.h"

namespace tev {
namespace {

// Rows are written through a cursor into a buffer that always has room for
// a whole row, so that no piece of a row checks for room or grows a string;
// the buffer is handed on about this many bytes at a time.
constexpr std::size_t kFlushSize = 64 * 1024;

constexpr std::array<std::string_view, 12> kColumns = {"record",    "name",  "alias", "city",
                                                       "phone",     "class", "level", "calls",
                                                       "last_call", "state", "flags", "keys"};

// A text of the export's own (a separator, a state, a class name already
// encoded, the labels of a flag block), kept with room behind it so that it
// is copied in whole blocks: a copy of a fixed size compiles to a few moves,
// where a copy of the text's own length is a call into the C library for
// each of the many short texts of a row.
class PaddedText {
 public:
  static constexpr std::size_t kBlock = 16;

  PaddedText() = default;
  explicit PaddedText(std::string_view text)
      : bytes_(text.size() + kBlock, '\0'), size_(text.size()) {
    text.copy(bytes_.data(), size_);
  }

  std::size_t size() const { return size_; }

  // Writes the text at the cursor, and behind it up to a block of padding,
  // which what follows overwrites.
  char* PutAt(char* at) const {
    for (std::size_t i = 0; i < size_; i += kBlock) std::memcpy(at + i, bytes_.data() + i, kBlock);
    return at + size_;
  }

 private:
  std::string bytes_;
  std::size_t size_ = 0;
};

char* Put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

char* PutNumber(char* at, std::uint32_t number) {
  return std::to_chars(at, at + 10, number).ptr;
}

// A stamp of day 0, or of a month no calendar has, holds no date.
bool HoldsDate(DateStamp stamp) {
  return stamp.Day() != 0 && stamp.Month() >= 1 && stamp.Month() <= 12;
}

char* PutTwoDigits(char* at, int value) {
  *at++ = static_cast<char>('0' + value / 10);
  *at++ = static_cast<char>('0' + value % 10);
  return at;
}

// "YYYY-MM-DD"; a DOS year has four digits.
char* PutIsoDate(char* at, DateStamp stamp) {
  at = PutTwoDigits(at, stamp.Year() / 100);
  at = PutTwoDigits(at, stamp.Year() % 100);
  *at++ = '-';
  at = PutTwoDigits(at, stamp.Month());
  *at++ = '-';
  return PutTwoDigits(at, stamp.Day());
}

// The texts a row is made of beyond the record's own, in the export's
// format, made once.
struct RowTexts {
  RowTexts(ExportFormat format, const BbsTables& tables);

  bool json;
  // What goes in front of each column's value: the separator, and in JSON
  // the name.
  std::array<PaddedText, kColumns.size()> prefixes;
  // normal, deleted, permanent.
  std::array<PaddedText, 3> states;
  // The access classes' names as values, the first class of a level first.
  std::vector<std::pair<std::uint16_t, PaddedText>> classes;
  PaddedText no_class;
};

RowTexts::RowTexts(ExportFormat format, const BbsTables& tables)
    : json(format == ExportFormat::kJson) {
  auto quoted = [&](std::string_view text) {
    return PaddedText(json ? "\"" + std::string(text) + "\"" : std::string(text));
  };
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    if (json) {
      prefixes[i] = PaddedText((i == 0 ? "{\"" : ",\"") + std::string(kColumns[i]) + "\":");
    } else if (i > 0) {
      prefixes[i] = PaddedText(",");
    }
  }
  states = {quoted("normal"), quoted("deleted"), quoted("permanent")};
  for (const AccessClass& c : tables.AccessClasses) {
    std::string value;
    if (json) {
      AppendJsonField(value, c.name);
    } else {
      AppendCsvField(value, c.name);
    }
    classes.emplace_back(c.level, PaddedText(value));
  }
  no_class = quoted("");
}

// The values of one row, in column order, in the export's format.
class Row {
 public:
  Row(const RowTexts& texts, char* at) : texts_(texts), at_(at) {}

  // A stored text field, CP437.
  void Field(std::string_view field) {
    Next();
    at_ = texts_.json ? PutJsonField(at_, field) : PutCsvField(at_, field);
  }
  // A value already in the export's encoding.
  void Value(const PaddedText& value) {
    Next();
    at_ = value.PutAt(at_);
  }
  // A text of the program's own that `write` puts at the cursor: ASCII
  // without quotes or commas.
  template <class Write>
  void Plain(Write write) {
    Next();
    Quote();
    at_ = write(at_);
    Quote();
  }
  void Number(std::uint32_t number) {
    Next();
    at_ = PutNumber(at_, number);
  }
  void Date(DateStamp stamp) {
    if (HoldsDate(stamp)) {
      Plain([&](char* at) { return PutIsoDate(at, stamp); });
    } else {
      Next();
      if (texts_.json) at_ = Put(at_, "null");
    }
  }
  // Where the row ends.
  char* End() {
    *at_++ = texts_.json ? '}' : '\n';
    return at_;
  }

 private:
  void Next() { at_ = texts_.prefixes[column_++].PutAt(at_); }
  void Quote() {
    if (texts_.json) *at_++ = '"';
  }

  const RowTexts& texts_;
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
        std::string text;
        for (std::size_t row = 0; row < kFlagRows; ++row) {
          if ((shown >> row & 1) == 0) continue;
          if (!text.empty()) text += ' ';
          text += Label(kFlagCells[block][row]);
        }
        texts_[block][shown] = PaddedText(text);
      }
    }
  }

  // The text with every flag shown.
  std::size_t Longest() const { return texts_[0].back().size() + 1 + texts_[1].back().size(); }

  // Writes the text at the cursor and returns where it ends.
  char* PutAt(char* at, RecordView user) const {
    const std::uint16_t flags1 = user.Byte(UserField::flags1);
    const std::uint16_t flags2 = user.Word(UserField::flags2);
    const PaddedText& left = texts_[0][Shown(kFlagCells[0], flags1, flags2)];
    const PaddedText& right = texts_[1][Shown(kFlagCells[1], flags1, flags2)];
    at = left.PutAt(at);
    if (left.size() != 0 && right.size() != 0) *at++ = ' ';
    return right.PutAt(at);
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
  // bits of one user after another are as good as random, so a jump per
  // flag would be mispredicted about every other user.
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

  std::array<std::array<PaddedText, kCombinations>, 2> texts_;
};

// The characters of the keys set, "1"-"8" then "A"-"X".
class SetKeys {
 public:
  static constexpr std::size_t kKeys = 32;

  SetKeys() {
    for (std::size_t key = 0; key < kKeys; ++key)
      characters_[key] = KeyCharacter(static_cast<int>(key));
  }

  char* PutAt(char* at, std::uint32_t keys) const {
    for (std::uint32_t left = keys; left != 0; left &= left - 1) {
      *at++ = characters_[static_cast<std::size_t>(std::countr_zero(left))];
    }
    return at;
  }

 private:
  std::array<char, kKeys> characters_;
};

// Writes the users' rows.
class UserRows {
 public:
  UserRows(const BbsTables& tables, const RecordLayout& layout, ExportFormat format)
      : texts_(format, tables) {
    std::size_t fields = 0;
    for (UserField field :
         {UserField::userName, UserField::alias, UserField::city, UserField::phone}) {
      fields += layout[field].width;
    }
    std::size_t longest_class = texts_.no_class.size();
    for (const auto& [level, name] : texts_.classes)
      longest_class = std::max(longest_class, name.size());
    room_ = kMostBytesPerFieldByte * fields + longest_class + flags_.Longest() + SetKeys::kKeys +
            // The numbers, the date, the state, separators, quotes and
            // JSON's names take less, and so does the padding copied
            // behind the last text.
            512;
  }

  // The most bytes one row can take.
  std::size_t Room() const { return room_; }

  // Writes the row at the cursor and returns where it ends.
  char* Write(char* at, RecordView user, std::uint32_t record_number) {
    const std::uint16_t level = user.Word(UserField::accessLevel);
    Row row(texts_, at);
    row.Number(record_number);
    row.Field(user.Text(UserField::userName));
    row.Field(user.Text(UserField::alias));
    row.Field(user.Text(UserField::city));
    row.Field(user.Text(UserField::phone));
    row.Value(ClassOf(level));
    row.Number(level);
    row.Number(user.Word(UserField::callCount));
    row.Date(user.Stamp(UserField::lastCallStamp));
    row.Value(StateOf(user.Word(UserField::recordState)));
    row.Plain([&](char* to) { return flags_.PutAt(to, user); });
    row.Plain([&](char* to) { return keys_.PutAt(to, user.Long(UserField::keys)); });
    return row.End();
  }

 private:
  // The levels a file holds are few: the last one's name is kept.
  const PaddedText& ClassOf(std::uint16_t level) {
    if (class_level_ != level || class_ == nullptr) {
      class_level_ = level;
      class_ = &texts_.no_class;
      for (const auto& [class_level, name] : texts_.classes) {
        if (class_level == level) {
          class_ = &name;
          break;
        }
      }
    }
    return *class_;
  }

  const PaddedText& StateOf(std::uint16_t state) const {
    switch (state) {
      case kStateDeleted:
        return texts_.states[1];
      case kStatePermanent:
        return texts_.states[2];
      default:
        return texts_.states[0];
    }
  }

  RowTexts texts_;
  ShownFlags flags_;
  SetKeys keys_;
  std::size_t room_ = 0;
  std::uint16_t class_level_ = 0;
  const PaddedText* class_ = nullptr;
};

}  // namespace

ExportFormat ExportFormatNamed(std::string_view name) {
  const std::string format = LowerCase(name);
  if (format == "csv") return ExportFormat::kCsv;
  if (format == "json") return ExportFormat::kJson;
  return ExportFormat::kNone;
}

void ExportUsers(Tev& tev, ExportFormat format, ResultOutput& output) {
  const RecordBuffer& rec = tev.rec;
  RecordReader reader(tev.files, tev.paths.UserFilePath, *rec.Layout, rec.Stride,
                      RecordReader::BlockFor(rec.Stride));
  UserRows rows(tev.bbs, *rec.Layout, format);
  std::vector<char> buffer(kFlushSize + rows.Room());
  char* at = buffer.data();
  auto flush = [&] {
    output.Write({buffer.data(), static_cast<std::size_t>(at - buffer.data())});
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
    at = rows.Write(at, reader.Read(n), static_cast<std::uint32_t>(n) + 1);
    if (static_cast<std::size_t>(at - buffer.data()) >= kFlushSize) flush();
  }
  if (format == ExportFormat::kJson) at = Put(at, "\n]\n");
  flush();
}

}  // namespace tev
