/*
 * Checks ReadJsonRows on its two input shapes, one array of objects or one object per line. Each
 * object becomes a row of name and text pairs in input order, with a place that says where it
 * stood. Names pass through unchecked, which is why "a" to "i" serve as columns here;
 * ReadImportRows is what refuses unknown ones.
 */
#include "cli/json_rows.h"

#include <gtest/gtest.h>

namespace tev {
namespace {

using Members = std::vector<std::pair<std::string, std::string>>;

TEST(JsonRows, AnArrayOfObjectsGivesARowPerElementNamedByItsIndex) {
  const JsonRead read =
      ReadJsonRows("[\n{\"record\":1,\"name\":\"Ann\"},\n{\"record\":2,\"last_call\":null}\n]\n");
  ASSERT_EQ(read.error, std::nullopt);
  ASSERT_EQ(read.rows.size(), 2u);
  EXPECT_EQ(read.rows[0].place, "array index 0");
  EXPECT_EQ(read.rows[0].members, (Members{{"record", "1"}, {"name", "Ann"}}));
  EXPECT_EQ(read.rows[1].place, "array index 1");
  EXPECT_EQ(read.rows[1].members, (Members{{"record", "2"}, {"last_call", ""}}));
}

TEST(JsonRows, JsonLinesGiveARowPerObjectNamedByItsLine) {
  const JsonRead read = ReadJsonRows("{\"record\":3}\r\n\n  \n{\"record\":\"4\"}");
  ASSERT_EQ(read.error, std::nullopt);
  ASSERT_EQ(read.rows.size(), 2u);
  EXPECT_EQ(read.rows[0].place, "line 1");
  EXPECT_EQ(read.rows[0].members, (Members{{"record", "3"}}));
  EXPECT_EQ(read.rows[1].place, "line 4");
  EXPECT_EQ(read.rows[1].members, (Members{{"record", "4"}}));
}

TEST(JsonRows, ValuesBecomeTheirTextForms) {
  const JsonRead read = ReadJsonRows(
      "[{\"a\":\"K\\u00f6ln \\\"x\\\"\",\"b\":20,\"c\":-5,\"d\":12.50,\"e\":true,\"f\":false,"
      "\"g\":null,\"h\":18446744073709551615,\"i\":1e2}]");
  ASSERT_EQ(read.error, std::nullopt);
  ASSERT_EQ(read.rows.size(), 1u);
  EXPECT_EQ(read.rows[0].members, (Members{{"a", "K\xC3\xB6ln \"x\""},
                                           {"b", "20"},
                                           {"c", "-5"},
                                           {"d", "12.50"},
                                           {"e", "yes"},
                                           {"f", "no"},
                                           {"g", ""},
                                           {"h", "18446744073709551615"},
                                           {"i", "1e2"}}));
}

TEST(JsonRows, AnEmptyArrayHasNoRows) {
  const JsonRead read = ReadJsonRows(" [ ] ");
  EXPECT_EQ(read.error, std::nullopt);
  EXPECT_TRUE(read.rows.empty());
}

TEST(JsonRows, RefusesWhatIsNoRowsNamingTheLineOrIndexAndColumn) {
  struct Case {
    const char* name;
    std::string_view text;
    std::string_view error;
  };
  const Case cases[] = {
      {"an array as a value", "[{\"a\":1},{\"keys\":[1,2]}]",
       "array index 1, column keys: an array is no value"},
      {"an object as a value", "{\"a\":1}\n{\"b\":{\"c\":1}}\n",
       "line 2, column b: an object is no value"},
      {"a number as an element", "[{\"a\":1},\n7]", "array index 1: not an object"},
      {"an array as an element", "[[1]]", "array index 0: not an object"},
      {"a line that is no object", "{\"a\":1}\n\"text\"\n", "line 2: not an object"},
      {"a line that is an array", "{\"a\":1}\n[1]\n", "line 2: not an object"},
      {"a syntax error in a line", "{\"a\":1}\n{\"a\":}\n",
       "line 2: bad JSON: syntax error while parsing value - unexpected '}'; expected '[', '{', "
       "or a literal"},
      {"a syntax error in an array", "[\n{\"a\":1},\n{\"a\" 2}\n]",
       "line 3: bad JSON: syntax error while parsing object separator - unexpected number "
       "literal; expected ':'"},
      {"an array not closed", "[\n{\"a\":1},\n",
       "line 3: bad JSON: syntax error while parsing value - unexpected end of input; expected "
       "'[', '{', or a literal"},
      {"text after the array", "[{\"a\":1}]\n x", "line 2: bad JSON: syntax error"},
      {"an object across lines", "{\n\"a\":1}",
       "line 1: bad JSON: syntax error while parsing object key - unexpected end of input; "
       "expected string literal"},
      {"a bad UTF-8 string", "{\"a\":\"\xFF\"}",
       "line 1: bad JSON: syntax error while parsing value - invalid string: ill-formed UTF-8 "
       "byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The parser's own words may end in what it read last.
    const std::optional<std::string> error = ReadJsonRows(c.text).error;
    // The next line dereferences the optional, so this must be an ASSERT; it ends the whole test,
    // and the remaining cases do not run.
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->starts_with(c.error)) << *error;
  }
}

}  // namespace
}  // namespace tev
