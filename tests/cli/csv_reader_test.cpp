/*
 * Feeds short texts to ReadCsv and checks what comes back: the fields of the records, the line
 * each record starts on, and the error. The header is an ordinary first record, and its field
 * count is the one later rows must match. Accepted texts must leave the error unset, and refused
 * ones must give the exact message with its line number. Each text is read on its own, so the
 * cases share no state.
 */
#include "cli/csv_reader.h"

#include <gtest/gtest.h>

namespace tev {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Drops the line numbers, so that the table below can state fields alone; the next test checks the
// lines.
Records FieldsOf(const CsvRead& read) {
  Records records;
  for (const CsvRecord& record : read.records) records.push_back(record.fields);
  return records;
}

TEST(CsvReader, ReadsWhatRfc4180Allows) {
  struct Case {
    const char* name;
    std::string_view text;
    Records records;
  };
  const Case cases[] = {
      {"plain, LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"CR LF", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
      {"no line end at the end", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"empty fields", "a,b,c\n,,\n", {{"a", "b", "c"}, {"", "", ""}}},
      {"quoted", "a,b\n\"x\",\"\"\n", {{"a", "b"}, {"x", ""}}},
      {"doubled quotes", "a\n\"say \"\"hi\"\"\"\n", {{"a"}, {"say \"hi\""}}},
      {"comma inside quotes", "a,b\n\"x,y\",z\n", {{"a", "b"}, {"x,y", "z"}}},
      {"LF inside quotes", "a,b\n\"x\ny\",z\n", {{"a", "b"}, {"x\ny", "z"}}},
      {"CR LF inside quotes", "a,b\r\n\"x\r\ny\",z\r\n", {{"a", "b"}, {"x\r\ny", "z"}}},
      {"a lone CR is a byte", "a\nx\ry\n", {{"a"}, {"x\ry"}}},
      {"empty lines skipped", "\na,b\n\n1,2\n\n", {{"a", "b"}, {"1", "2"}}},
      {"bytes as they are", "a\n\xC3\xA9\xFF\n", {{"a"}, {"\xC3\xA9\xFF"}}},
      {"header only", "a,b\n", {{"a", "b"}}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvRead read = ReadCsv(c.text);
    EXPECT_EQ(read.error, std::nullopt);
    EXPECT_EQ(FieldsOf(read), c.records);
  }
}

TEST(CsvReader, RecordsKnowTheLineTheyStartOn) {
  const CsvRead read = ReadCsv("a,b\r\n\r\n\"x\ny\nz\",1\n2,3\n");
  ASSERT_EQ(read.error, std::nullopt);
  ASSERT_EQ(read.records.size(), 3u);
  EXPECT_EQ(read.records[0].line, 1u);
  EXPECT_EQ(read.records[1].line, 3u);
  EXPECT_EQ(read.records[2].line, 6u);
}

TEST(CsvReader, RefusesWhatItCannotReadNamingTheLine) {
  struct Case {
    const char* name;
    std::string_view text;
    std::string_view error;
  };
  const Case cases[] = {
      {"a short row", "a,b,c\n1,2,3\n4,5\n", "line 3: 2 fields where the header has 3"},
      {"a long row", "a\n1\n2,3\n", "line 3: 2 fields where the header has 1"},
      {"a row after quoted line ends", "a,b\n\"x\n\ny\",1\n2\n",
       "line 5: 1 fields where the header has 2"},
      {"an unterminated quote", "a,b\n1,2\n\"open,3\n4,5\n",
       "line 3: a quoted field is not closed"},
      {"text after a closing quote", "a,b\n\"x\"y,2\n",
       "line 2: text after the closing quote of a field"},
      {"a quote inside a field", "a,b\nx\"y,2\n",
       "line 2: a quote inside a field that does not start with one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An unset error does not equal a string, so a text wrongly accepted fails here too.
    EXPECT_EQ(ReadCsv(c.text).error, std::string(c.error));
  }
}

}  // namespace
}  // namespace tev
