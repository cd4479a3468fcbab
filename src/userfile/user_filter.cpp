/*
 * Turns a filter expression into a tree of nodes and tests user records against it. ParseFilter
 * hands the text to a FilterParser, whose constructor splits it into tokens and whose Parse
 * descends over them, appending nodes to the UserFilter it builds. Field names are looked up and
 * values read during that pass, so Matches only walks the finished tree, from its last node down.
 * The parser stops at the first error it records; FilterErrorText turns that error and the same
 * expression into the lines to show.
 */
#include "userfile/user_filter.h"

#include <algorithm>
#include <optional>

#include "platform/cp437.h"
#include "platform/text.h"
#include "userfile/filter_tokens.h"

namespace tev {
namespace {

// Parentheses and nots inside one another: far beyond any filter typed,
// and a bound on the depth of the parser's and the evaluation's calls.
constexpr int kMaxDepth = 100;

// Only quoted in the message for a missing operator. OperatorOf does the recognising, so a new
// operator has to be added in both places.
constexpr std::string_view kOperatorList = "= != < <= > >= ~ !~ has";

// Only the word is lower-cased, so the keyword has to be passed in lower case or it can't match.
bool SameWord(std::string_view word, std::string_view keyword) {
  return LowerCase(word) == keyword;
}

// The kind is tested as well as the letters: a quoted "and" is a kQuoted token and so does not
// count as the keyword.
bool IsWord(const FilterToken& token, std::string_view keyword) {
  return token.kind == FilterTokenKind::kWord && SameWord(token.source, keyword);
}

std::optional<FilterOp> OperatorOf(const FilterToken& token) {
  // `has` comes as a word, not as an operator token, so it is tested before the kind rules words
  // out.
  if (IsWord(token, "has")) return FilterOp::kHas;
  if (token.kind != FilterTokenKind::kOperator) return std::nullopt;
  const std::string_view s = token.source;
  if (s == "=") return FilterOp::kEqual;
  if (s == "!=") return FilterOp::kNotEqual;
  if (s == "<") return FilterOp::kLess;
  if (s == "<=") return FilterOp::kLessOrEqual;
  if (s == ">") return FilterOp::kGreater;
  if (s == ">=") return FilterOp::kGreaterOrEqual;
  if (s == "~") return FilterOp::kContains;
  return FilterOp::kNotContains;  // the tokens hold no other operator
}

// Ends the sentence "FIELD is ..." in the messages of ParseComparison, hence the articles in the
// names.
std::string_view KindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::kText:
      return "a text";
    case FieldKind::kNumber:
    case FieldKind::kHundredths:
      return "a number";
    case FieldKind::kDate:
      return "a date";
    case FieldKind::kTime:
      return "a time of day";
    case FieldKind::kChoice:
      return "a choice of names";
    case FieldKind::kFlags:
      return "a set of flags";
    case FieldKind::kKeys:
      return "a set of keys";
    case FieldKind::kYesNo:
      return "yes or no";
  }
  return "a value";
}

// Why Utf8ToCp437 refused the value: its first character code page 437 has
// no glyph for, a control character, or bytes that are not UTF-8.
std::string WhyNotCp437(std::string_view utf8) {
  // Converts one character at a time, since the conversion of the whole text only says that it
  // failed, not where.
  while (!utf8.empty()) {
    const std::size_t length = Utf8CharacterLength(utf8);
    if (length == 0) return "text that is not UTF-8";
    const std::string_view character = utf8.substr(0, length);
    utf8.remove_prefix(length);
    if (Utf8ToCp437(character)) continue;
    // Unsigned, so that a lead byte of 0x80 or more is not taken for a negative number, which
    // would pass the test for a control character.
    const auto lead = static_cast<std::uint8_t>(character[0]);
    if (lead < 0x20 || lead == 0x7F) return "a control character";
    return "'" + std::string(character) + "', which code page 437 does not have";
  }
  return "text that is not UTF-8";
}

// The fields' texts compare with their letters upper-cased, as the sorted
// save does; a filter's value is upper-cased once, at parse time.
bool SameText(std::string_view text, std::string_view upper) {
  // Besides being quick, this keeps upper[i] in range below.
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (UpperChar(text[i]) != upper[i]) return false;
  }
  return true;
}

// Gives -1, 0 or 1 for text before, equal to or after upper. Bytes compare unsigned, so those
// above 127 sort after the ASCII letters whatever the sign of char.
int CompareText(std::string_view text, std::string_view upper) {
  const std::size_t common = std::min(text.size(), upper.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto a = static_cast<std::uint8_t>(UpperChar(text[i]));
    const auto b = static_cast<std::uint8_t>(upper[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  // With no difference in the common part the shorter text comes first: "Smith" against "SMITHSON"
  // agrees over 5 bytes, and 5 < 8 gives -1.
  return text.size() < upper.size() ? -1 : text.size() > upper.size() ? 1 : 0;
}

// Tries each start at which upper still fits: for "Blacksmith" and "SMITH" these are 0 to 5, and 5
// matches. An empty upper is found at 0, even in an empty text.
bool ContainsText(std::string_view text, std::string_view upper) {
  if (upper.size() > text.size()) return false;
  for (std::size_t from = 0; from + upper.size() <= text.size(); ++from) {
    if (SameText(text.substr(from, upper.size()), upper)) return true;
  }
  return false;
}

// Serves both kinds of comparison: the numbers of two values, and the result of CompareText
// against 0. The operators that are no ordering (contains, not contains, has) give false here, so
// Compare has to deal with them before it calls this.
template <typename T>
bool Ordered(FilterOp op, const T& a, const T& b) {
  switch (op) {
    case FilterOp::kEqual:
      return a == b;
    case FilterOp::kNotEqual:
      return a != b;
    case FilterOp::kLess:
      return a < b;
    case FilterOp::kLessOrEqual:
      return a <= b;
    case FilterOp::kGreater:
      return a > b;
    case FilterOp::kGreaterOrEqual:
      return a >= b;
    default:
      return false;
  }
}

}  // namespace

// A recursive descent over the tokens, one function a level of precedence:
//   or := and ('or' and)*    and := not ('and' not)*
//   not := 'not' not | '(' or ')' | FIELD OP VALUE
// Each returns the index of the node it made, or nothing once error_ is set.
class FilterParser {
 public:
  // Keeps a view of the expression and a reference to the context, so both must outlive the
  // parser.
  FilterParser(std::string_view expression, const FieldContext& context)
      : expression_(expression), context_(context), tokens_(FilterTokens(expression)) {}

  // To be called once, since the finished filter is moved out. An empty result from ParseOr means
  // that error_ is set, so the one test of error_ near the end covers errors from every depth.
  std::variant<UserFilter, FilterError> Parse() {
    if (Peek().kind == FilterTokenKind::kEnd) return FilterError{"empty expression", 1};
    const std::optional<std::uint32_t> root = ParseOr(0);
    if (root) {
      // The descent stops at the first token it can't use, which is no error to ParseOr itself. In
      // `level < 20 sex = 1` it stops at `sex`, and only this check refuses the rest.
      const FilterToken& next = Peek();
      if (next.kind == FilterTokenKind::kClose) {
        Fail(next, "unexpected ')': no '(' to close");
      } else if (next.kind != FilterTokenKind::kEnd) {
        Unexpected(next, "");
      }
    }
    if (error_) return *error_;
    return std::move(filter_);
  }

 private:
  using Node = UserFilter::Node;
  using Index = std::optional<std::uint32_t>;

  // The token at hand; the last token (the end, or an error) stays at hand.
  const FilterToken& Peek() const { return tokens_[at_]; }
  // The reference stays good after later calls, because tokens_ does not change once it is built;
  // ParseNot relies on that to name the column of its '('.
  const FilterToken& Take() {
    const FilterToken& token = tokens_[at_];
    if (at_ + 1 < tokens_.size()) ++at_;
    return token;
  }

  // The first error wins; a later one is dropped. The nullopt returned lets a parsing function
  // fail and leave in one statement.
  std::nullopt_t Fail(const FilterToken& token, std::string message) {
    if (!error_) error_ = FilterError{std::move(message), FilterColumn(expression_, token.offset)};
    return std::nullopt;
  }
  // A token where another was expected: the tokens' own error, the end, or
  // the token as typed; and what was expected, if there is more to say.
  std::nullopt_t Unexpected(const FilterToken& token, std::string_view expected) {
    // The token's own message says more than what was expected here, so `expected` is dropped.
    if (token.kind == FilterTokenKind::kError) return Fail(token, token.text);
    std::string message = "unexpected ";
    if (token.kind == FilterTokenKind::kEnd) {
      message += "end of the expression";
    } else if (token.kind == FilterTokenKind::kQuoted) {
      message += "quoted string " + ShownText(token.source);
    } else {
      message += "'" + ShownText(token.source) + "'";
    }
    if (!expected.empty()) message += ": " + std::string(expected);
    return Fail(token, message);
  }

  // Appending keeps the order that Matches depends on: operands are added before the node that
  // refers to them, so the node added last is the root. Nodes refer to one another by index, since
  // growth of the vector moves them.
  std::uint32_t Add(Node node) {
    filter_.nodes_.push_back(std::move(node));
    return static_cast<std::uint32_t>(filter_.nodes_.size() - 1);
  }
  // A node of and or or over its operands, or the one operand alone.
  std::uint32_t Join(Node::Kind kind, const std::vector<std::uint32_t>& operands) {
    // No node is made for a chain of one, so a lone comparison does not pass through an or and an
    // and when it is evaluated.
    if (operands.size() == 1) return operands[0];
    Node node;
    node.kind = kind;
    // The operands go in together, after the chains nested in them have added theirs, so each
    // chain's run is unbroken. For `X or Y and Z` the comparisons are nodes 0, 1 and 2; the and is
    // node 3 with operands_[0..1] = {1, 2}; the or is node 4 with first 2, count 2 and operands
    // {0, 3}.
    node.first = static_cast<std::uint32_t>(filter_.operands_.size());
    node.count = static_cast<std::uint32_t>(operands.size());
    filter_.operands_.insert(filter_.operands_.end(), operands.begin(), operands.end());
    return Add(std::move(node));
  }

  Index ParseOr(int depth) {
    return ParseJoined(depth, "or", Node::Kind::kOr, &FilterParser::ParseAnd);
  }
  Index ParseAnd(int depth) {
    return ParseJoined(depth, "and", Node::Kind::kAnd, &FilterParser::ParseNot);
  }
  // Loops over the chain instead of recursing, so the length of a chain adds nothing to the depth.
  // The depth is passed on as it came: only ParseNot raises it.
  Index ParseJoined(int depth, std::string_view keyword, Node::Kind kind,
                    Index (FilterParser::*operand)(int)) {
    std::vector<std::uint32_t> operands;
    while (true) {
      const Index next = (this->*operand)(depth);
      if (!next) return std::nullopt;
      operands.push_back(*next);
      if (!IsWord(Peek(), keyword)) return Join(kind, operands);
      Take();
    }
  }

  Index ParseNot(int depth) {
    const FilterToken& token = Peek();
    const bool is_not = IsWord(token, "not");
    if (!is_not && token.kind != FilterTokenKind::kOpen) return ParseComparison();
    // Depth starts at 0, so 100 nested parentheses and nots are accepted and the 101st is refused.
    // A comparison at depth 100 has already been taken above.
    if (depth == kMaxDepth) {
      return Fail(token, "nested too deeply: more than " + std::to_string(kMaxDepth) +
                             " parentheses and nots inside one another");
    }
    Take();
    if (is_not) {
      // The operand is another not, a parenthesis or one comparison, not a chain: `not X and Y` is
      // `(not X) and Y`.
      const Index operand = ParseNot(depth + 1);
      if (!operand) return std::nullopt;
      Node node;
      node.kind = Node::Kind::kNot;
      node.first = *operand;
      return Add(std::move(node));
    }
    const Index inner = ParseOr(depth + 1);
    if (!inner) return std::nullopt;
    const FilterToken& close = Peek();
    if (close.kind == FilterTokenKind::kClose) {
      Take();
      // Parentheses leave no node of their own; the order they impose is already in the shape of
      // the tree.
      return inner;
    }
    if (close.kind == FilterTokenKind::kEnd) {
      return Unexpected(close, "')' expected to close the '(' at column " +
                                   std::to_string(FilterColumn(expression_, token.offset)));
    }
    return Unexpected(close, "");
  }

  Index ParseComparison() {
    const FilterToken& name = Take();
    // `and` and `or` are refused here, so that `X and or Y` is told a field name is missing, not
    // that `or` is an unknown field. `not` doesn't get this far, as ParseNot takes it.
    if (name.kind != FilterTokenKind::kWord || IsWord(name, "and") || IsWord(name, "or")) {
      return Unexpected(name, "a field name expected");
    }
    const NamedField* field = FindField(name.source);
    if (field == nullptr) return Fail(name, "unknown field '" + ShownText(name.source) + "'");
    const std::string field_name(field->name);

    const FilterToken& op_token = Peek();
    const std::optional<FilterOp> op = OperatorOf(op_token);
    if (!op) {
      return Unexpected(op_token, "an operator expected after " + field_name + " (" +
                                      std::string(kOperatorList) + ")");
    }
    Take();
    // Compare relies on this check and the next one: an operator that doesn't suit the field's
    // kind would end in Ordered and quietly give false for every user.
    const bool contains = *op == FilterOp::kContains || *op == FilterOp::kNotContains;
    if (contains && field->kind != FieldKind::kText) {
      return Fail(op_token, "'" + std::string(op_token.source) + "' takes a text field; " +
                                field_name + " is " + std::string(KindName(field->kind)));
    }
    if (*op == FilterOp::kHas && field->kind != FieldKind::kFlags &&
        field->kind != FieldKind::kKeys) {
      return Fail(op_token, "'has' takes a field of flags or keys; " + field_name + " is " +
                                std::string(KindName(field->kind)));
    }

    const FilterToken& value = Peek();
    // Only the kind of the token is tested, not whether it is a keyword; that is what lets `name =
    // not` through.
    if (value.kind != FilterTokenKind::kWord && value.kind != FilterTokenKind::kQuoted) {
      return Unexpected(value, "a value expected after '" + std::string(op_token.source) + "'");
    }
    Take();
    // Converted before Literal reads it, so that the value is in the same code page as the texts
    // it is compared with.
    const std::optional<std::string> cp437 = Utf8ToCp437(value.text);
    if (!cp437) {
      return Fail(value, "bad value for " + field_name + ": " + WhyNotCp437(value.text));
    }
    const std::optional<FieldValue> literal = field->Literal(*cp437, context_);
    if (!literal)
      return Fail(value, "bad value for " + field_name + ": '" + ShownText(value.text) + "'");

    Node node;
    node.op = *op;
    node.field = field;
    node.number = literal->number;
    // SameText, CompareText and ContainsText upper-case only the record's side; without this a
    // value typed in lower case would match nothing.
    if (field->kind == FieldKind::kText) node.text = UpperCase(literal->text);
    // Or-ed in, so one field that needs the description is enough, wherever it stands in the
    // expression.
    filter_.needsDescription_ |= field->needsDescription;
    return Add(std::move(node));
  }

  // Kept beside the tokens because FilterColumn needs the text to turn a byte offset into a
  // column.
  std::string_view expression_;
  const FieldContext& context_;
  std::vector<FilterToken> tokens_;
  std::size_t at_ = 0;
  UserFilter filter_;
  std::optional<FilterError> error_;
};

// Starts at the root, the last node. There must be one: with nodes_ empty, size() - 1 would wrap
// round. A successful parse adds at least one comparison.
bool UserFilter::Matches(RecordView user, const FieldContext& context) const {
  return Evaluate(static_cast<std::uint32_t>(nodes_.size() - 1), user, context);
}

// Recursion is bounded by the parser's kMaxDepth, as chains are flat runs in operands_ and only
// nesting adds levels.
bool UserFilter::Evaluate(std::uint32_t index, RecordView user, const FieldContext& context) const {
  const Node& node = nodes_[index];
  switch (node.kind) {
    case Node::Kind::kCompare:
      return Compare(node, user, context);
    case Node::Kind::kNot:
      return !Evaluate(node.first, user, context);
    case Node::Kind::kAnd:
      for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
        // The first operand that fails settles an and; the fields after it are not read. The or
        // below stops likewise at its first success.
        if (!Evaluate(operands_[i], user, context)) return false;
      }
      return true;
    case Node::Kind::kOr:
      for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
        if (Evaluate(operands_[i], user, context)) return true;
      }
      return false;
  }
  return false;
}

bool UserFilter::Compare(const Node& node, RecordView user, const FieldContext& context) const {
  if (node.field->kind == FieldKind::kText) {
    const FieldValue value = node.field->Value(user, context);
    switch (node.op) {
      case FilterOp::kEqual:
        return SameText(value.text, node.text);
      case FilterOp::kNotEqual:
        return !SameText(value.text, node.text);
      case FilterOp::kContains:
        return ContainsText(value.text, node.text);
      case FilterOp::kNotContains:
        return !ContainsText(value.text, node.text);
      default:
        // The comparison's sign stands in for the two texts: for `<`, a result of -1 gives -1 < 0,
        // which is true.
        return Ordered(node.op, CompareText(value.text, node.text), 0);
    }
  }
  const std::int64_t number = node.field->Value(user, context).number;
  // All the bits asked for must be set: 0111 has 0101 leaves 0101, true; 0010 has 0101 leaves
  // 0000, false. Extra bits do no harm, and a value with no bits passes every user.
  if (node.op == FilterOp::kHas) return (number & node.number) == node.number;
  return Ordered(node.op, number, node.number);
}

// The result holds no view of the expression, as values and messages are strings of their own. It
// does keep pointers to the fields that FindField gave.
std::variant<UserFilter, FilterError> ParseFilter(std::string_view expression,
                                                  const FieldContext& context) {
  return FilterParser(expression, context).Parse();
}

std::string FilterErrorText(std::string_view expression, const FilterError& error) {
  // One column a character, as FilterColumn counts them.
  std::string shown;
  // Builds the shown line with one column for each step, whether it takes a whole character or a
  // single bad byte.
  while (!expression.empty()) {
    const std::size_t length = Utf8CharacterLength(expression);
    const auto byte = static_cast<std::uint8_t>(expression[0]);
    if (length == 0) {
      shown += '?';
    } else if (byte < 0x20 || byte == 0x7F) {
      shown += ' ';
    } else {
      shown += expression.substr(0, length);
    }
    // A byte that is not UTF-8 has length 0; taking at least one keeps the loop moving.
    expression.remove_prefix(std::max<std::size_t>(length, 1));
  }
  // A column of 0 would make column - 1 below wrap to a huge count of blanks. Column 3 gives two
  // blanks, then the caret.
  const std::size_t column = std::max<std::size_t>(error.column, 1);
  return "syntax error at column " + std::to_string(column) + ": " + error.message + "\n" + shown +
         "\n" + std::string(column - 1, ' ') + "^\n";
}

}  // namespace tev
