#pragma once
// The filter language of `--where` and of the filter view: comparisons of
// the named fields (userfile/user_fields.h) joined by and, or, not and
// parentheses.
//
//   level < 20 and days_since_call > 365
//   (name ~ smith or alias ~ "J. Smith") and not flags has HotKy
//   last_call < -365d and keys has AB and state != deleted
//
// A comparison is FIELD OP VALUE. FIELD is a field's name, case ignored.
// OP is = != < <= > >= on every field, ~ and !~ (contains, case ignored) on
// texts, and `has` on flags and keys (every flag or key of the value set).
// VALUE is a bare word (no blanks, parentheses, quotes or =!<>~ in it) or a
// quoted string, '…' or "…", taking \" \' and \\; it is UTF-8, as typed,
// and is read once, at parse time, by the field's Literal into a value of
// the field (a class name for a level, a date or -365d for a date, flag
// labels, key letters, …). A value is never a keyword: `name = not` is a
// name. not binds tighter than and, and tighter than or; and and or are
// evaluated left to right and stop as soon as the result is known.
//
// Texts compare case ignored (ASCII letters; the bytes above 127 of code
// page 437 as themselves), < <= > >= in byte order otherwise; every other
// kind compares its number (day numbers for dates, bit sets for flags and
// keys, whose = compares the whole set).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "userfile/record_view.h"
#include "userfile/user_fields.h"

namespace tev {

// Why an expression is not a filter, and where: the 1-based column, in
// characters, of the token at fault (one past the last character for an
// unexpected end).
struct FilterError {
  std::string message;  // UTF-8: what it quotes of the expression as ShownText gives it
  std::size_t column = 1;
  bool operator==(const FilterError&) const = default;
};

enum class FilterOp {
  kEqual,
  kNotEqual,
  kLess,
  kLessOrEqual,
  kGreater,
  kGreaterOrEqual,
  kContains,
  kNotContains,
  kHas,
};

class UserFilter {
 public:
  // Whether the user passes. The context is the one the filter was parsed
  // with, or one with the same names and today; its description is only
  // called when NeedsDescription.
  bool Matches(RecordView user, const FieldContext& context) const;
  // Whether a field of the filter reads the description, so that callers
  // load the description file only then.
  bool NeedsDescription() const { return needsDescription_; }

 private:
  friend class FilterParser;
  UserFilter() = default;

  // The filter as a tree in one vector: a node's operands come before it,
  // the root is the last node. An and or an or holds all the operands of
  // its chain, so that a long chain is no deep tree.
  struct Node {
    enum class Kind : std::uint8_t { kCompare, kNot, kAnd, kOr };
    Kind kind = Kind::kCompare;
    FilterOp op = FilterOp::kEqual;
    const NamedField* field = nullptr;  // kCompare
    std::int64_t number = 0;            // the value of a field that is not a text
    std::string text;                   // a text field's value, upper-cased
    // kNot: the operand's node. kAnd, kOr: where the operands' nodes start
    // in operands_, and how many there are.
    std::uint32_t first = 0, count = 0;
  };
  bool Evaluate(std::uint32_t node, RecordView user, const FieldContext& context) const;
  bool Compare(const Node& node, RecordView user, const FieldContext& context) const;

  std::vector<Node> nodes_;
  std::vector<std::uint32_t> operands_;
  bool needsDescription_ = false;
};

// The filter of the expression, its fields found and its values read, or
// the first error in it, from the left. The context gives today for
// relative dates and the names of classes and the like.
std::variant<UserFilter, FilterError> ParseFilter(std::string_view expression,
                                                  const FieldContext& context);

// The error as jq shows one, three lines ending in a newline: "syntax error
// at column N: MESSAGE" (the caller puts "tev: " before it), the
// expression, and a caret under the column. Control characters (tabs,
// line ends) in the expression show as blanks and bytes that are not UTF-8
// as '?', one column each, so that the caret stays under its character.
std::string FilterErrorText(std::string_view expression, const FilterError& error);

}  // namespace tev
