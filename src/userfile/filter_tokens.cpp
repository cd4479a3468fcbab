/*
 * Splits an expression into tokens in one pass from left to right, choosing each token's kind by
 * its first character and stopping at the first error. Tokens carry views into the expression, so
 * its characters must outlive them, while their text is a copy of its own. The error text, the
 * columns and the escapes all rest on Utf8CharacterLength: its callers take the 0 it gives for a
 * malformed sequence as one byte to step over, which keeps their loops moving.
 */
#include "userfile/filter_tokens.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tev {
namespace {

constexpr std::string_view kOperatorCharacters = "=!<>~";
// Compared with a whole run of operator characters, so the order of the entries does not matter.
// The characters of a new operator must be in kOperatorCharacters too, or they would be read as
// part of a word.
constexpr std::array<std::string_view, 8> kOperators = {"=", "!=", "<", "<=", ">", ">=", "~", "!~"};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsOperatorCharacter(char c) {
  return kOperatorCharacters.find(c) != std::string_view::npos;
}

// Quotes and operator characters end a word without a blank, so a>=5 gives a, >= and 5. A
// backslash does not: in a bare word it is a plain character.
bool EndsWord(char c) {
  return IsBlank(c) || c == '(' || c == ')' || c == '"' || c == '\'' || IsOperatorCharacter(c);
}

FilterToken Made(FilterTokenKind kind, std::string_view expression, std::size_t from,
                 std::size_t to) {
  const std::string_view source = expression.substr(from, to - from);
  return {kind, source, from, std::string(source)};
}

FilterToken Error(std::string_view expression, std::size_t from, std::size_t to,
                  std::string message) {
  FilterToken token = Made(FilterTokenKind::kError, expression, from, to);
  token.text = std::move(message);
  return token;
}

// The quoted string that starts at `from`, or the error in it.
FilterToken Quoted(std::string_view expression, std::size_t from) {
  const char quote = expression[from];
  std::string text;
  // The other kind of quote is plain text here, so "it's" needs no escape.
  for (std::size_t at = from + 1; at < expression.size(); ++at) {
    const char c = expression[at];
    if (c == quote) {
      FilterToken token = Made(FilterTokenKind::kQuoted, expression, from, at + 1);
      token.text = std::move(text);
      return token;
    }
    if (c == '\\') {
      // A backslash as the last byte is reported as an unterminated string, at the opening quote.
      if (at + 1 == expression.size()) break;
      const char escaped = expression[at + 1];
      if (escaped != '"' && escaped != '\'' && escaped != '\\') {
        // The character escaped, whole, for the message.
        const std::size_t end =
            at + 1 + std::max<std::size_t>(Utf8CharacterLength(expression.substr(at + 1)), 1);
        return Error(expression, at, end,
                     "unknown escape '\\" + ShownText(expression.substr(at + 1, end - at - 1)) +
                         "': a quoted string takes \\\" \\' and \\\\");
      }
      text += escaped;
      // Steps over the escaped character, so that an escaped quote does not close the string.
      ++at;
      continue;
    }
    text += c;
  }
  return Error(expression, from, expression.size(), "unterminated quoted string");
}

}  // namespace

std::vector<FilterToken> FilterTokens(std::string_view expression) {
  std::vector<FilterToken> tokens;
  std::size_t at = 0;
  while (true) {
    while (at < expression.size() && IsBlank(expression[at])) ++at;
    if (at == expression.size()) {
      tokens.push_back(Made(FilterTokenKind::kEnd, expression, at, at));
      return tokens;
    }
    const char c = expression[at];
    if (c == '(' || c == ')') {
      tokens.push_back(Made(c == '(' ? FilterTokenKind::kOpen : FilterTokenKind::kClose, expression,
                            at, at + 1));
      ++at;
    } else if (c == '"' || c == '\'') {
      tokens.push_back(Quoted(expression, at));
      if (tokens.back().kind == FilterTokenKind::kError) return tokens;
      // The source, not the text, tells how far to go on: "a\"b" is 6 bytes as typed but 3 as
      // text.
      at += tokens.back().source.size();
    } else if (IsOperatorCharacter(c)) {
      // The longest run is taken before it is looked up, so =~ is one unknown operator, not =
      // followed by ~.
      std::size_t end = at + 1;
      while (end < expression.size() && IsOperatorCharacter(expression[end])) ++end;
      const std::string_view run = expression.substr(at, end - at);
      bool known = false;
      for (std::string_view op : kOperators) known |= op == run;
      if (!known) {
        tokens.push_back(Error(expression, at, end,
                               "unknown operator '" + std::string(run) +
                                   "' (the operators are = != < <= > >= ~ !~ has)"));
        return tokens;
      }
      tokens.push_back(Made(FilterTokenKind::kOperator, expression, at, end));
      at = end;
    } else {
      std::size_t end = at + 1;
      while (end < expression.size() && !EndsWord(expression[end])) ++end;
      tokens.push_back(Made(FilterTokenKind::kWord, expression, at, end));
      at = end;
    }
  }
}

std::size_t Utf8CharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<std::uint8_t>(text[0]);
  if (lead < 0x80) return 1;
  // Below 0xC2 lie the continuation bytes and 0xC0 and 0xC1, which could only start overlong
  // forms; leads from 0xF5 on would pass U+10FFFF.
  const std::size_t length = lead < 0xC2   ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF5 ? 4
                                           : 0;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<std::uint8_t>(text[i]) & 0xC0) != 0x80) return 0;
  }
  // The second byte's range that leaves out overlong forms, surrogates and
  // code points past U+10FFFF.
  const auto second = static_cast<std::uint8_t>(text[1]);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
    return 0;
  }
  return length;
}

std::size_t FilterColumn(std::string_view expression, std::size_t offset) {
  std::size_t column = 1;
  // In é=1 the = has offset 2: one step takes at from 0 to 2, and the column is 2. An offset past
  // the end gives the column behind the last character.
  for (std::size_t at = 0; at < offset && at < expression.size(); ++column) {
    at += std::max<std::size_t>(Utf8CharacterLength(expression.substr(at)), 1);
  }
  return column;
}

std::string ShownText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  while (!text.empty()) {
    const std::size_t length = Utf8CharacterLength(text);
    const auto byte = static_cast<std::uint8_t>(text[0]);
    // Where no character starts, a single byte is escaped and reading resumes at the next one: a
    // stray 0xE9 before a blank becomes \xe9 and the blank stays.
    if (length > 0 && byte >= 0x20 && byte != 0x7F) {
      shown += text.substr(0, length);
      text.remove_prefix(length);
      continue;
    }
    if (byte == '\t') {
      shown += "\\t";
    } else if (byte == '\n') {
      shown += "\\n";
    } else if (byte == '\r') {
      shown += "\\r";
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    }
    text.remove_prefix(1);
  }
  return shown;
}

}  // namespace tev
