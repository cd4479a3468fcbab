// The rows of the commands: a table aligned by glyphs, whatever bytes
// their UTF-8 takes; CSV and JSON in the export's shape with JSON's types
// told by the fields' kinds; one user's fields as lines or one object.
#include "cli/row_output.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace tev {
namespace {

std::vector<const NamedField*> Fields(std::string_view names) {
  std::string error;
  const auto fields = FieldList(names, error);
  EXPECT_TRUE(fields) << error;
  return fields.value_or(std::vector<const NamedField*>{});
}

// What the writer puts on standard output for the rows.
std::string Written(std::string_view names, RowFormat format,
                    const std::vector<std::vector<std::string>>& rows) {
  testing::Harness h;
  const std::vector<const NamedField*> fields = Fields(names);
  ResultOutput output(h.tev, "the rows");
  RowWriter writer(fields, format, output);
  for (const auto& row : rows) writer.Add(row);
  writer.Finish();
  EXPECT_EQ(h.errors.str(), "");
  return h.output.str();
}

const std::vector<std::vector<std::string>> kRows = {
    {"Ada Sysop", "100", "2026-12-01", "yes", "12.50"},
    {"J\x81rgen M\x81ller", "20", "", "no", "0.00"},
    {"Bo \"B\", \xC9\xCD", "5", "", "no", "655.35"},
};
constexpr std::string_view kNames = "name,level,last_call,has_password,matrix_credit";

// Each CP437 byte is one glyph and one column, though ü takes two bytes of
// UTF-8 and ╔ three; numbers stand to the right, and no line ends in a
// blank, also where its last values are empty.
TEST(RowOutput, TableColumnsAlignByGlyphs) {
  EXPECT_EQ(Written(kNames, RowFormat::kTable, kRows),
            "name           level  last_call   has_password  matrix_credit\n"
            "Ada Sysop        100  2026-12-01  yes                   12.50\n"
            "J\u00fcrgen M\u00fcller     20              no                     0.00\n"
            "Bo \"B\", \u2554\u2550         5              no                   655.35\n");
  EXPECT_EQ(Written("calls,name", RowFormat::kTable, {{"7", ""}, {"1234567", "Al"}}),
            "  calls  name\n"
            "      7\n"
            "1234567  Al\n");
}

TEST(RowOutput, CsvAndJsonTakeTheExportsShape) {
  EXPECT_EQ(Written(kNames, RowFormat::kCsv, kRows),
            "name,level,last_call,has_password,matrix_credit\n"
            "Ada Sysop,100,2026-12-01,yes,12.50\n"
            "J\u00fcrgen M\u00fcller,20,,no,0.00\n"
            "\"Bo \"\"B\"\", \u2554\u2550\",5,,no,655.35\n");
  EXPECT_EQ(Written(kNames, RowFormat::kJson, kRows),
            "[\n"
            "{\"name\":\"Ada Sysop\",\"level\":100,\"last_call\":\"2026-12-01\","
            "\"has_password\":true,\"matrix_credit\":12.50},\n"
            "{\"name\":\"J\u00fcrgen M\u00fcller\",\"level\":20,\"last_call\":null,"
            "\"has_password\":false,\"matrix_credit\":0.00},\n"
            "{\"name\":\"Bo \\\"B\\\", \u2554\u2550\",\"level\":5,\"last_call\":null,"
            "\"has_password\":false,\"matrix_credit\":655.35}\n"
            "]\n");
}

// A filter that takes nobody still gives a document a reader can parse.
TEST(RowOutput, NoRowsLeaveTheHeaderOrAnEmptyArray) {
  EXPECT_EQ(Written("name,level", RowFormat::kTable, {}), "name  level\n");
  EXPECT_EQ(Written("name,level", RowFormat::kCsv, {}), "name,level\n");
  EXPECT_EQ(Written("name,level", RowFormat::kJson, {}), "[\n]\n");
}

TEST(RowOutput, OneUsersFieldsAsLinesOrOneObject) {
  const std::vector<const NamedField*> fields = Fields("name,days_since_call,dob");
  const std::vector<std::string> cells = {"J\x81rgen", "12", ""};
  EXPECT_EQ(UserFieldsText(fields, cells, RowFormat::kTable),
            "name             J\u00fcrgen\n"
            "days_since_call  12\n"
            "dob\n");
  EXPECT_EQ(UserFieldsText(fields, cells, RowFormat::kJson),
            "{\"name\":\"J\u00fcrgen\",\"days_since_call\":12,\"dob\":null}\n");
}

TEST(RowOutput, FormatsByName) {
  EXPECT_EQ(RowFormatNamed("table"), RowFormat::kTable);
  EXPECT_EQ(RowFormatNamed("CSV"), RowFormat::kCsv);
  EXPECT_EQ(RowFormatNamed("Json"), RowFormat::kJson);
  EXPECT_EQ(RowFormatNamed("xml"), std::nullopt);
  EXPECT_EQ(RowFormatNamed(""), std::nullopt);
}

}  // namespace
}  // namespace tev
