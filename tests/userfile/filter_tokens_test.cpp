/*
 * Checks how a filter expression is cut into tokens and how text and columns are prepared for
 * messages about it. Tokens() reduces the tokenizer's result to kind, text and byte offset, so
 * that a whole expression can be compared with a literal list. A list ends with an end token or,
 * at the first bad input, with an error token whose text is the message. The later tests cover the
 * UTF-8 side: turning a byte offset into a column, measuring one character, and escaping what
 * cannot be shown.
 */
#include "userfile/filter_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tev {
namespace {

using K = FilterTokenKind;

struct Seen {
  K kind;
  std::string text;
  std::size_t offset;
  bool operator==(const Seen&) const = default;
};

// Found by GoogleTest when a comparison fails, so that a wrong token is printed readably and not
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << static_cast<int>(s.kind) << " '" << s.text << "' at " << s.offset;
}

// Leaves out the source of a token; tests that need the raw spelling call FilterTokens directly.
std::vector<Seen> Tokens(std::string_view expression) {
  std::vector<Seen> seen;
  for (const FilterToken& token : FilterTokens(expression)) {
    seen.push_back({token.kind, token.text, token.offset});
  }
  return seen;
}

TEST(FilterTokens, WordsEndAtBlanksParenthesesQuotesAndOperatorCharacters) {
  // No blank is needed between tokens of different kinds: "and" ends at the parenthesis at 13, and
  // "!~" ends at 17, where the minus sign starts a word and is no operator.
  EXPECT_EQ(Tokens("level<=20 and(x!~-365d)"), (std::vector<Seen>{{K::kWord, "level", 0},
                                                                  {K::kOperator, "<=", 5},
                                                                  {K::kWord, "20", 7},
                                                                  {K::kWord, "and", 10},
                                                                  {K::kOpen, "(", 13},
                                                                  {K::kWord, "x", 14},
                                                                  {K::kOperator, "!~", 15},
                                                                  {K::kWord, "-365d", 17},
                                                                  {K::kClose, ")", 22},
                                                                  {K::kEnd, "", 23}}));
  // The line end takes offsets 4 and 5, so c is at 6, and the quote at 7 ends that word without a
  // blank.
  EXPECT_EQ(Tokens(" a\tb\r\nc'd'"), (std::vector<Seen>{{K::kWord, "a", 1},
                                                        {K::kWord, "b", 3},
                                                        {K::kWord, "c", 6},
                                                        {K::kQuoted, "d", 7},
                                                        {K::kEnd, "", 10}}));
  EXPECT_EQ(Tokens(""), (std::vector<Seen>{{K::kEnd, "", 0}}));
}

TEST(FilterTokens, QuotedStringsUndoTheirThreeEscapes) {
  const std::vector<FilterToken> tokens = FilterTokens(R"("a \"b\" 'c' \\ \'" 'x"y\'z')");
  // Two quoted strings and the end token. The first string takes 19 bytes with its quotes and
  // backslashes, and a blank follows at 19, so the second starts at 20.
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].text, R"(a "b" 'c' \ ')");
  EXPECT_EQ(tokens[0].source, R"("a \"b\" 'c' \\ \'")");
  EXPECT_EQ(tokens[1].text, "x\"y'z");
  EXPECT_EQ(tokens[1].offset, 20u);
  EXPECT_EQ(Tokens("''"), (std::vector<Seen>{{K::kQuoted, "", 0}, {K::kEnd, "", 2}}));
}

TEST(FilterTokens, TheFirstCharactersThatMakeNoTokenEndTheTokens) {
  EXPECT_EQ(Tokens("a = 'b"), (std::vector<Seen>{{K::kWord, "a", 0},
                                                 {K::kOperator, "=", 2},
                                                 {K::kError, "unterminated quoted string", 4}}));
  EXPECT_EQ(Tokens("\"b\\"), (std::vector<Seen>{{K::kError, "unterminated quoted string", 0}}));
  // The error points at the backslash at 1, not at the opening quote at 0. The unterminated string
  // behind it gives no second error, because the tokens have ended.
  EXPECT_EQ(Tokens("'\\t' \"x"),
            (std::vector<Seen>{
                {K::kError, "unknown escape '\\t': a quoted string takes \\\" \\' and \\\\", 1}}));
  const std::vector<FilterToken> escape = FilterTokens("'\\\xC3\xB6'");
  EXPECT_EQ(escape.back().source, "\\\xC3\xB6") << "the escaped character whole";
  EXPECT_EQ(
      Tokens("a =! b"),
      (std::vector<Seen>{
          {K::kWord, "a", 0},
          {K::kError, "unknown operator '=!' (the operators are = != < <= > >= ~ !~ has)", 2}}));
}

TEST(FilterColumn, CountsCharactersFromOne) {
  // Ten bytes but seven characters, so the offset at the end of the text gives column 8, one past
  // the last character.
  const std::string text = "K\xC3\xB6ln \xE2\x82\xAC!";
  EXPECT_EQ(FilterColumn(text, 0), 1u);
  EXPECT_EQ(FilterColumn(text, 1), 2u);
  EXPECT_EQ(FilterColumn(text, 3), 3u);  // after the two bytes of the o umlaut
  EXPECT_EQ(FilterColumn(text, 6), 6u);
  EXPECT_EQ(FilterColumn(text, 9), 7u);  // after the three bytes of the euro sign
  EXPECT_EQ(FilterColumn(text, text.size()), 8u);
}

TEST(FilterColumn, TakesEachByteThatIsNotUtf8AsAColumn) {
  EXPECT_EQ(FilterColumn("\xFF\xFFx", 2), 3u);
  // The two bytes of the unfinished character count as one column each, which puts x in column 3.
  EXPECT_EQ(FilterColumn("\xE2\x82x", 2), 3u) << "a character cut short";
  EXPECT_EQ(FilterColumn("\xC0\xAFx", 2), 3u) << "an overlong form";
}

TEST(Utf8CharacterLength, KnowsTheFormsOfUtf8) {
  struct Case {
    std::string_view text;
    std::size_t length;
  };
  // A length of 0 means that no valid character starts the text. Those cases are, in order:
  // nothing at all, a stray continuation byte, a missing and a wrong second byte, overlong forms
  // of two and three bytes, a surrogate, and two values above U+10FFFF.
  const Case cases[] = {
      {"a", 1},
      {"\xC3\xB6", 2},
      {"\xE2\x82\xAC", 3},
      {"\xF0\x9F\x98\x80", 4},
      {"", 0},
      {"\x80", 0},
      {"\xC3", 0},
      {"\xC3x", 0},
      {"\xC0\xAF", 0},
      {"\xE0\x80\xAF", 0},
      {"\xED\xA0\x80", 0},
      {"\xF4\x90\x80\x80", 0},
      {"\xF5\x80\x80\x80", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8CharacterLength(c.text), c.length) << ShownText(c.text);
  }
}

TEST(ShownText, EscapesControlCharactersAndBytesThatAreNotUtf8) {
  EXPECT_EQ(ShownText("K\xC3\xB6ln \xE2\x82\xAC"), "K\xC3\xB6ln \xE2\x82\xAC");
  EXPECT_EQ(ShownText("a\tb\nc\r\x01\x7F"), "a\\tb\\nc\\r\\x01\\x7f");
  // An incomplete character is escaped byte by byte, like a byte that can start none.
  EXPECT_EQ(ShownText("\xFF\xE2\x82"), "\\xff\\xe2\\x82");
}

}  // namespace
}  // namespace tev
