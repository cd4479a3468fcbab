#pragma once
// The tokens of a filter expression (userfile/user_filter.h): bare words,
// quoted strings, operators and parentheses, each with the place where it
// starts, so that an error can point at it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tev {

enum class FilterTokenKind {
  kWord,      // a run of characters that are not blanks, parentheses, quotes or =!<>~
  kQuoted,    // '…' or "…"
  kOperator,  // = != < <= > >= ~ !~
  kOpen,      // (
  kClose,     // )
  kEnd,       // the end of the expression
  kError,     // characters that make no token: the last token, its text the message
};

struct FilterToken {
  FilterTokenKind kind;
  std::string_view source;  // the token as typed, its quotes included
  std::size_t offset;       // of its first byte in the expression
  // A quoted string's text with its escapes undone; an error's message;
  // otherwise the source.
  std::string text;
};

// The tokens of the expression, ending in one kEnd token, or in a kError
// token at the first characters that make none: an unterminated quoted
// string (at its quote), an unknown escape (at its backslash), a run of
// operator characters that is no operator.
std::vector<FilterToken> FilterTokens(std::string_view expression);

// The bytes of the UTF-8 character that starts the text, or 0 when the
// text does not start with one (a stray or cut sequence, an overlong form,
// a surrogate).
std::size_t Utf8CharacterLength(std::string_view text);

// The 1-based column of a byte of the expression, counted in characters
// (a UTF-8 character one, as is each byte that is not UTF-8), as the
// expression shows in FilterErrorText.
std::size_t FilterColumn(std::string_view expression, std::size_t offset);

// Text of the expression for a message: its UTF-8 characters as they are;
// control characters and bytes that are not UTF-8 as escapes (\t, \x01).
std::string ShownText(std::string_view text);

}  // namespace tev
