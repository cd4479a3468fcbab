/*
 * Hands literal CSV and JSON texts to ReadImportRows and compares the result: rows that carry a
 * place and their cells, or an error text. The errors are compared in full, so a change of wording
 * in the reader has to be repeated here. Cells flattens a row to strings, which checks field,
 * value and order in one comparison and prints readable texts when it fails.
 */
#include "cli/import_rows.h"

#include <gtest/gtest.h>

namespace tev {
namespace {

// A row as "field=value" texts, CP437.
std::vector<std::string> Cells(const ImportRow& row) {
  std::vector<std::string> cells;
  for (const ImportCell& cell : row.cells) {
    // The name comes from the field the column was matched to, not from the input, so a header of
    // "Record" shows as "record".
    cells.push_back(std::string(cell.field->name) + "=" + cell.value);
  }
  return cells;
}

TEST(ImportRows, TheFormatIsToldByTheFirstByteThatIsNoBlank) {
  EXPECT_EQ(ImportFormatOf("[{}]"), ImportFormat::kJson);
  EXPECT_EQ(ImportFormatOf(" \r\n\t{\"record\":1}"), ImportFormat::kJson);
  // The three bytes of a UTF-8 byte order mark are passed over like blanks; otherwise 0xEF would
  // be the first byte and the text would count as CSV.
  EXPECT_EQ(ImportFormatOf("\xEF\xBB\xBF[]"), ImportFormat::kJson);
  EXPECT_EQ(ImportFormatOf("record,name\n"), ImportFormat::kCsv);
  EXPECT_EQ(ImportFormatOf("\"record\"\n"), ImportFormat::kCsv);
  EXPECT_EQ(ImportFormatOf(""), ImportFormat::kCsv);
}

TEST(ImportRows, CsvColumnsNameFieldsAndValuesBecomeCp437) {
  const ImportRead read = ReadImportRows(
      "\xEF\xBB\xBFRecord,city,last_call\r\n7,K\xC3\xB6ln,\r\n8,\"A, B\",2026-01-02\r\n",
      ImportFormat::kCsv);
  ASSERT_EQ(read.error, std::nullopt);
  ASSERT_EQ(read.rows.size(), 2u);
  EXPECT_EQ(read.rows[0].place, "line 2");
  // The ö arrives as two bytes, C3 B6, and is stored as the single CP437 byte 94. The comma that
  // ends the first row still makes a cell, with an empty value.
  EXPECT_EQ(Cells(read.rows[0]),
            (std::vector<std::string>{"record=7", "city=K\x94ln", "last_call="}));
  EXPECT_EQ(read.rows[1].place, "line 3");
  EXPECT_EQ(Cells(read.rows[1]),
            (std::vector<std::string>{"record=8", "city=A, B", "last_call=2026-01-02"}));
}

TEST(ImportRows, JsonRowsGiveOnlyTheirOwnColumns) {
  const ImportRead read = ReadImportRows(
      "{\"record\":7,\"calls\":20,\"state\":\"deleted\"}\n{\"record\":8,\"dob\":null}\n",
      ImportFormat::kJson);
  ASSERT_EQ(read.error, std::nullopt);
  ASSERT_EQ(read.rows.size(), 2u);
  // A JSON row has no shared header: "calls" is missing from the second row and gives no cell
  // there, while "dob":null gives a cell with an empty value.
  EXPECT_EQ(Cells(read.rows[0]),
            (std::vector<std::string>{"record=7", "calls=20", "state=deleted"}));
  EXPECT_EQ(read.rows[1].place, "line 2");
  EXPECT_EQ(Cells(read.rows[1]), (std::vector<std::string>{"record=8", "dob="}));
}

TEST(ImportRows, AHeaderWithoutRowsIsNoChange) {
  // The header alone is enough for success. A text of blank lines, which has no header either, is
  // an error in the table below.
  const ImportRead read = ReadImportRows("record,name\n", ImportFormat::kCsv);
  EXPECT_EQ(read.error, std::nullopt);
  EXPECT_TRUE(read.rows.empty());
}

TEST(ImportRows, RefusesColumnsAndValuesItCannotTakeNamingWhere) {
  struct Case {
    const char* name;
    std::string_view text;
    ImportFormat format;
    std::string_view error;
  };
  constexpr auto csv = ImportFormat::kCsv, json = ImportFormat::kJson;
  const Case cases[] = {
      {"nothing", "\n\n", csv, "no header row naming the columns"},
      {"an unknown CSV column", "record,name,shoe_size\n1,Ann,9\n", csv,
       "line 1: unknown column 'shoe_size'"},
      {"an unknown column in an empty file", "record,frob\n", csv, "line 1: unknown column 'frob'"},
      {"a column with a blank", "record, name\n", csv, "line 1: unknown column ' name'"},
      {"a control byte in a column", "record,x\x1B\n", csv,
       "line 1: unknown column 'x\xE2\x86\x90'"},
      {"an unknown JSON column", "[{\"record\":1},{\"record\":2,\"Frob\":1}]", json,
       "array index 1: unknown column 'Frob'"},
      {"a column twice", "record,Name,name\n", csv, "line 1: column name given twice"},
      {"a JSON column twice", "{\"record\":1,\"calls\":1,\"CALLS\":2}", json,
       "line 1: column calls given twice"},
      {"no record column", "name,city\nAnn,X\n", csv,
       "line 1: no record column (rows are matched by it)"},
      {"a JSON row without its record", "{\"record\":1}\n{\"name\":\"Ann\"}\n", json,
       "line 2: no record column (rows are matched by it)"},
      {"a character without a glyph", "record,city\n1,ok\n2,\xF0\x9F\x98\x80\n", csv,
       "line 3, column city: a control character, a character that code page 437 lacks, or no "
       "UTF-8"},
      {"bytes that are no UTF-8", "record,city\n1,\xFF\n", csv,
       "line 2, column city: a control character, a character that code page 437 lacks, or no "
       "UTF-8"},
      {"a line end in a value", "record,city\n1,\"a\nb\"\n", csv,
       "line 2, column city: a control character, a character that code page 437 lacks, or no "
       "UTF-8"},
      {"a JSON tab", "[{\"record\":1,\"alias\":\"a\\tb\"}]", json,
       "array index 0, column alias: a control character, a character that code page 437 lacks, "
       "or no UTF-8"},
      {"a CSV error", "record,city\n1\n", csv, "line 2: 1 fields where the header has 2"},
      {"a JSON error", "[{\"record\":[1]}]", json,
       "array index 0, column record: an array is no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing the optional itself makes a text that was wrongly accepted fail its own case, and
    // the loop goes on to the next.
    EXPECT_EQ(ReadImportRows(c.text, c.format).error, std::string(c.error));
  }
}

}  // namespace
}  // namespace tev
