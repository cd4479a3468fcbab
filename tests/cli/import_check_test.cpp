/*
 * Tests the two steps of an import on values built in memory. MatchImportRows reads each row's
 * record number, checks it against the size of the user file and sorts the rows by record;
 * ApplyImportRow then puts the cells of one row into a UserChange. Both report a refusal as an
 * ImportProblem, whose kind tells bad input from a file that belongs to other users, and whose
 * message begins with the place the row came from. The second half runs on both record layouts
 * through a fixture that holds one user and the context its fields are read in.
 */
#include "cli/import_check.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace tev {
namespace {

// An unknown name fails the test but still returns a cell with a null field: the ASSERT macros
// return without a value, so they cannot be used in a function that returns one.
ImportCell Cell(std::string_view field, std::string value) {
  const NamedField* named = FindField(field);
  EXPECT_NE(named, nullptr) << field;
  return {named, std::move(value)};
}

ImportRow Row(std::string place, std::vector<ImportCell> cells) {
  return {std::move(place), std::move(cells)};
}

TEST(ImportCheck, RowsAreMatchedToTheirRecordsInRecordOrder) {
  // The 3 is the number of records in the user file. The second row has its record number in the
  // last cell, so the column must be found by its field and not by its position.
  const ImportTargets targets =
      MatchImportRows({Row("line 2", {Cell("record", "3"), Cell("calls", "1")}),
                       Row("line 3", {Cell("calls", "2"), Cell("record", "1")})},
                      3);
  ASSERT_EQ(targets.problem, std::nullopt);
  ASSERT_EQ(targets.rows.size(), 2u);
  // Records count from 1 in the file and from 0 in the targets: "1" becomes 0 and "3" becomes 2.
  EXPECT_EQ(targets.rows[0].record, 0);
  EXPECT_EQ(targets.rows[0].place, "line 3");
  EXPECT_EQ(targets.rows[1].record, 2);
  // The record cell stays among the cells; matching does not take it out.
  EXPECT_EQ(targets.rows[1].cells.size(), 2u);
}

// Each case makes one row for each record number and matches them against a user file of 4
// records.
TEST(ImportCheck, RecordNumbersMustBeTheFilesEachOnce) {
  struct Case {
    std::vector<std::string> records;
    ImportProblemKind kind;
    std::string_view message;
  };
  // Only plain digits from 1 up are a record number, so a sign or a blank is refused. The number
  // of twenty nines does not fit in 64 bits and must be bad input, not wrap round to some record.
  // A 5 is well formed but past the 4 records, hence kMismatch. For a repeated record the message
  // names the later row and points back to the first.
  const Case cases[] = {
      {{"1", "abc"},
       ImportProblemKind::kBadInput,
       "row 2: bad value for record: 'abc' (a record number from 1)"},
      {{"0"}, ImportProblemKind::kBadInput, "row 1: bad value for record: '0'"},
      {{"-1"}, ImportProblemKind::kBadInput, "row 1: bad value for record: '-1'"},
      {{"+1"}, ImportProblemKind::kBadInput, "row 1: bad value for record: '+1'"},
      {{" 1"}, ImportProblemKind::kBadInput, "row 1: bad value for record: ' 1'"},
      {{""}, ImportProblemKind::kBadInput, "row 1: bad value for record: ''"},
      {{"99999999999999999999"}, ImportProblemKind::kBadInput, "row 1: bad value for record"},
      {{"2", "5"},
       ImportProblemKind::kMismatch,
       "row 2: no record 5 in the user file, which holds 4: the file does not match the user "
       "file"},
      {{"2", "3", "2"}, ImportProblemKind::kBadInput, "row 3: record 2 again (row 1 has it too)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<ImportRow> rows;
    for (const std::string& record : c.records) {
      // The place is built before the row is added, so size() + 1 numbers the rows from 1.
      rows.push_back(Row("row " + std::to_string(rows.size() + 1), {Cell("record", record)}));
    }
    const ImportTargets targets = MatchImportRows(std::move(rows), 4);
    ASSERT_TRUE(targets.problem.has_value());
    EXPECT_EQ(targets.problem->kind, c.kind);
    EXPECT_TRUE(targets.problem->message.starts_with(c.message)) << targets.problem->message;
  }
}

// One user, Ann Smith, in a record of the layout under test. Every Apply works on the same change,
// so a second call in a test starts from what the first one left.
class ImportRowTest : public testing::TestWithParam<const RecordLayout*> {
 protected:
  ImportRowTest() : change{UserRecord(*GetParam()), std::nullopt} {
    // Level 20 and old level 2, set in the record below, are those of Normal, so class and level
    // agree at the start.
    names.classes = {{"Twit", 0, 0}, {"Normal", 20, 2}, {"Sysop", 100, 10}};
    context.names = &names;
    // A fixed day keeps the values counted from today the same on every run.
    context.today = DayNumber(2027, 1, 2);
    // Counts from 1, as in messages; Apply passes the same record as 6, counted from 0.
    context.record = 7;
    // Stands in for the stored descriptions: the user has none, so any text in a description
    // column is a change.
    context.description = [](RecordView) { return std::string(); };
    change.record.setUserName("Ann Smith");
    change.record.SetWord(UserField::accessLevel, 20);
    change.record.SetWord(UserField::classOldLevel, 2);
    change.record.setCallCount(12);
  }

  // The row of record 7 on line 3.
  std::optional<ImportProblem> Apply(std::vector<ImportCell> cells) {
    return ApplyImportRow({"line 3", 6, std::move(cells)}, change, context);
  }
  // Reads the changed record, but descriptions come from the context and stay empty here; a new
  // one has to be looked up in change.description.
  std::string Text(std::string_view field) {
    return FindField(field)->Text(change.record.view(), context);
  }

  ValueNames names;
  FieldContext context;
  UserChange change;
};

// The index follows the order of the values: 0 is kDosLayout.
INSTANTIATE_TEST_SUITE_P(BothLayouts, ImportRowTest, testing::Values(&kDosLayout, &kLinuxLayout),
                         [](const auto& param) { return param.index == 0 ? "Dos" : "Linux"; });

// A cell equal to the record's own text is no change, even for a field such as slot, where a
// different value is refused. Without that rule an export of every field could not be imported.
TEST_P(ImportRowTest, ValuesAsTheRecordHoldsThemChangeNothing) {
  const UserRecord before = change.record;
  std::vector<ImportCell> cells;
  for (const NamedField& field : NamedFields()) {
    // The cell keeps a pointer to the field, so the table behind NamedFields has to outlast this
    // loop.
    cells.push_back({&field, field.Text(before.view(), context)});
  }
  EXPECT_EQ(Apply(std::move(cells)), std::nullopt);
  EXPECT_EQ(change.record, before);
  // An unset description means that there is none to write, which differs from one set to empty
  // lines.
  EXPECT_EQ(change.description, std::nullopt);
}

TEST_P(ImportRowTest, ChangedValuesAreSet) {
  EXPECT_EQ(Apply({Cell("record", "7"), Cell("name", "ann smith"), Cell("calls", "30"),
                   Cell("state", "deleted"), Cell("description_1", "Hello")}),
            std::nullopt);
  EXPECT_EQ(Text("name"), "ann smith");  // the same name, only its case mended
  EXPECT_EQ(Text("calls"), "30");
  EXPECT_EQ(Text("state"), "deleted");
  ASSERT_TRUE(change.description.has_value());
  EXPECT_EQ((*change.description)[0], "Hello");
}

TEST_P(ImportRowTest, AColumnLeftAsItWasDoesNotUndoAChangeToTheSameBytes) {
  // The export gives both the class and the level; either order.
  for (bool class_first : {true, false}) {
    SCOPED_TRACE(class_first ? "class first" : "level first");
    // The first pass left the level at 100, where the cell "100" would be no change and the second
    // pass would prove nothing.
    change.record.SetWord(UserField::accessLevel, 20);
    std::vector<ImportCell> cells = {Cell("class", "Normal"), Cell("level", "100")};
    if (!class_first) std::swap(cells[0], cells[1]);
    // Only level differs from the record. Were the old class set as well, Normal would bring level
    // 20 back whenever it came last.
    EXPECT_EQ(Apply(cells), std::nullopt);
    EXPECT_EQ(Text("level"), "100");
    EXPECT_EQ(Text("class"), "Sysop");
  }
}

// An export of every field taken on an earlier day counted days_since_call
// from that day: the column is no change to refuse.
TEST_P(ImportRowTest, TakesTheDaysSinceTheCallOfAnyDay) {
  EXPECT_EQ(Apply({Cell("calls", "30"), Cell("days_since_call", "5")}), std::nullopt);
  EXPECT_EQ(Text("calls"), "30");
}

TEST_P(ImportRowTest, RefusesRowsItCannotTake) {
  struct Case {
    std::vector<ImportCell> cells;
    ImportProblemKind kind;
    std::string_view message;
  };
  // Names are compared without regard to case, but a trailing blank makes another name. The city
  // is in code page 437, where 0x94 is ö, and the message shows it as UTF-8 with a bullet for the
  // control byte 0x07. In the last case both cells differ from the record, and Twit means level 0,
  // so neither can give way to 100 as an unchanged column would.
  const Case cases[] = {
      {{Cell("record", "7"), Cell("calls", "30"), Cell("name", "Bob Jones")},
       ImportProblemKind::kMismatch,
       "line 3: record 7 holds 'Ann Smith', not 'Bob Jones': the file does not match the user "
       "file"},
      {{Cell("name", "Ann Smith "), Cell("record", "7")},
       ImportProblemKind::kMismatch,
       "line 3: record 7 holds 'Ann Smith', not 'Ann Smith ': "},
      {{Cell("slot", "9")}, ImportProblemKind::kBadInput, "line 3: record 7: slot cannot be set"},
      {{Cell("has_password", "yes")},
       ImportProblemKind::kBadInput,
       "line 3: record 7: has_password cannot be set"},
      {{Cell("calls", "30"), Cell("nulls", "256")},
       ImportProblemKind::kBadInput,
       "line 3: record 7: bad value for nulls: '256' (a whole number 0 to 255)"},
      {{Cell("city", "K\x94ln\x07")},
       ImportProblemKind::kBadInput,
       "line 3: record 7: bad value for city: 'Köln•' (a control character)"},
      {{Cell("level", "100"), Cell("class", "Twit")},
       ImportProblemKind::kBadInput,
       "line 3: record 7: class 'Twit' contradicts level '100'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::optional<ImportProblem> problem = Apply(c.cells);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->kind, c.kind);
    EXPECT_TRUE(problem->message.starts_with(c.message)) << problem->message;
  }
}

}  // namespace
}  // namespace tev
