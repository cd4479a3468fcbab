// tev import on the small tree of both record layouts and on copies of both
// trees the BBS wrote: an export imported as it is writes nothing, a changed
// file changes the bytes of its changed fields alone, the dry run, the user
// on line, and every refusal with its status and nothing written.
#include <gtest/gtest.h>

#include "cli/change_tree.h"
#include "support/real_bbs.h"
#include "support/shell_command.h"
#include "userfile/record_text.h"
#include "userfile/user_fields.h"

namespace tev::testing {
namespace {

// Every field's name, for an export of all of them.
std::string EveryField() {
  // Joins the names with commas for --fields; the first gets none because the string is still
  // empty. It is called while kExports is initialized, so NamedFields must already work at that
  // point.
  std::string names;
  for (const NamedField& field : NamedFields()) {
    names += (names.empty() ? "" : ",") + std::string(field.name);
  }
  return names;
}

// The ways of exporting whose output an import takes back as it is.
const Arguments kExports[] = {
    {"export", "csv"},
    {"export", "json"},
    {"export", "csv", "--fields", EveryField()},
    {"export", "json", "--fields", EveryField()},
};

// Runs tev on the tree of ChangeTreeTest. The tests compare FolderBytes(root) with files_before to
// show that nothing was written, and build the expected user file from before.
class ImportCommand : public ChangeTreeTest {
 protected:
  // The file's path, outside the tree.
  std::string Write(const std::string& text) const {
    // One name for every text: a later Write replaces the file of an earlier one, so a path
    // returned before then leads to the new text.
    files.Write("import.txt", text);
    return files.Host("import.txt");
  }
  CommandResult Import(const std::string& text, Arguments options = {}) const {
    // The command goes first and the file last, so Import(text, {"--dry-run"}) runs import
    // --dry-run PATH. Options that belong before the command need Run instead.
    options.insert(options.begin(), "import");
    options.push_back(Write(text));
    return Run(options);
  }

  // A folder apart from root, or the import file itself would show up as a difference in
  // FolderBytes(root).
  ScratchFolder files;
};

INSTANTIATE_TEST_SUITE_P(Layouts, ImportCommand, ::testing::ValuesIn(kCliLayouts), LayoutName);

TEST_P(ImportCommand, AnExportImportedAsItIsWritesNothing) {
  for (const Arguments& exported : kExports) {
    SCOPED_TRACE(::testing::PrintToString(exported));
    const CommandResult e = Run(exported);
    ASSERT_EQ(e.status, 0) << e.errors;
    // The run without options is the stronger check, as it is free to write and must find no
    // reason to.
    for (const Arguments& options : {Arguments{}, Arguments{"--dry-run"}}) {
      const CommandResult r = Import(e.output, options);
      EXPECT_EQ(r.status, 0) << r.errors;
      EXPECT_EQ(r.output, "no changes\n");
      EXPECT_EQ(r.errors, "");
    }
    // The map holds each file's path and bytes, so a file added or removed shows as well as a
    // changed one.
    EXPECT_EQ(FolderBytes(root), files_before);
  }
  // A file of no rows changes nothing either.
  for (const char* empty : {"[]", "record,name\n"}) {
    // With no --format the first byte decides: "[" is read as JSON, the header line as CSV.
    const CommandResult r = Import(empty);
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.output, "no changes\n") << empty;
  }
}

// Rows in any order, some columns changed, the others as exported: only the
// changed fields' bytes are written, a line each.
TEST_P(ImportCommand, AChangedFileChangesTheBytesOfItsChangedFieldsAlone) {
  // Record 5 changes the case of its name and its calls, record 2 its city and level, record 1
  // nothing. The cities are quoted because they contain a comma.
  const std::string csv =
      "record,name,city,calls,class,level\r\n"
      "5,DAVE JONES,\"Boston, MA\",6,Normal,30\r\n"
      "2,J\u00fcrgen M\u00fcller,\"Kiruna, SE\",5,Limited,40\r\n"
      "1,Ada Sysop,\"Lyon, FR\",30,Sysop,100\r\n";
  const CommandResult r = Import(csv);
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.errors, "");
  // The lines come in record order, not in the order of the rows. Record 2 still says Limited in
  // the file, but level 40 makes it Worthy, and that line counts too: three fields for #2 and two
  // for #5 make 5.
  EXPECT_EQ(r.output,
            "#2 J\u00fcrgen M\u00fcller: city Hamburg, DE \u2192 Kiruna, SE\n"
            "#2 J\u00fcrgen M\u00fcller: class Limited \u2192 Worthy\n"
            "#2 J\u00fcrgen M\u00fcller: level 20 \u2192 40\n"
            "#5 Dave Jones: name Dave Jones \u2192 DAVE JONES\n"
            "#5 Dave Jones: calls 5 \u2192 6\n"
            "2 users changed, 5 fields\n");
  // With counts records from 0, so 1 is record 2. The old level 3 is not in the file; it follows
  // from the new level, as the class does.
  std::string expected = With(before, 1, [](UserRecord& u) {
    u.setCity("Kiruna, SE");
    u.setAccessLevel(40);
    u.setClassOldLevel(3);
  });
  expected = With(expected, 4, [](UserRecord& u) {
    u.setUserName("DAVE JONES");
    u.setCallCount(6);
  });
  std::map<std::string, std::string> files_after = FolderBytes(root);
  // The whole user file is compared, so a byte changed outside these fields fails the test.
  EXPECT_EQ(files_after[root + "/USER.BBS"], expected);
  // The name index follows the new name; the other files stay as they were.
  files_after.erase(root + "/USER.BBS");
  files_after.erase(root + "/USER.IDX");
  std::map<std::string, std::string> others = files_before;
  others.erase(root + "/USER.BBS");
  others.erase(root + "/USER.IDX");
  EXPECT_EQ(files_after, others);
}

TEST_P(ImportCommand, ADryRunPrintsTheRunsLinesAndWritesNothing) {
  // One object on each line, with no array around them, and each with its own set of columns.
  const std::string json =
      "{\"record\":3,\"description_1\":\"Runs the chess door.\",\"state\":\"normal\"}\n"
      "{\"record\":4,\"last_call\":\"2026-12-20\"}\n";
  const CommandResult d = Import(json, {"--dry-run"});
  EXPECT_EQ(d.status, 0) << d.errors;
  EXPECT_EQ(FolderBytes(root), files_before);
  // Setting last_call also moves days_since_call, which is worked out from it. So two columns in
  // the file for #3 and one for #4 give 4 fields.
  EXPECT_EQ(d.output,
            "#3 bob smith: state deleted \u2192 normal\n"
            "#3 bob smith: description_1 Runs the games door. \u2192 Runs the chess door.\n"
            "#4 Twin: last_call \"\" \u2192 2026-12-20\n"
            "#4 Twin: days_since_call 17157 \u2192 1\n"
            "2 users would change, 4 fields (dry run)\n");

  const CommandResult r = Import(json);
  EXPECT_EQ(r.status, 0) << r.errors;
  // Cuts both outputs at the summary, the only part that may differ: "would change" against
  // "changed".
  EXPECT_EQ(r.output.substr(0, r.output.rfind("2 users")),
            d.output.substr(0, d.output.rfind("2 users")));
  EXPECT_TRUE(r.output.ends_with("\n2 users changed, 4 fields\n")) << r.output;
  // Descriptions are kept in USER.EXT, not in the user record, so that file has to be written too.
  EXPECT_NE(FileBytes(root + "/USER.EXT").find("Runs the chess door."), std::string::npos);
  // Imported again, the file changes nothing more.
  EXPECT_EQ(Import(json).output, "no changes\n");
}

TEST_P(ImportCommand, QuietKeepsTheLinesAndDropsTheSummary) {
  const std::string csv = "record,calls\n2,7\n";
  // Calls Run directly, because -q stands before the command and Import would put it after.
  CommandResult r = Run({"-q", "import", Write(csv)});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.output, "#2 J\u00fcrgen M\u00fcller: calls 5 \u2192 7\n");
  // The calls are already 7, so there is no line to print, and -q drops "no changes" as well.
  r = Run({"-q", "import", Write(csv)});
  EXPECT_EQ(r.output, "");
}

// Every refusal is found before the first write: the rows before the one
// refused are not written either.
TEST_P(ImportCommand, ARefusedFileChangesNobody) {
  // Status 4 is for a file that is wrong in itself, 2 for a good one that does not fit these
  // users, such as record 6 where there are 5. Each text also raises Ada Sysop's calls from 30 to
  // 31, a valid change that would show in the tree if rows were written as they were read.
  const struct {
    const char* name;
    std::string text;
    int status;
    std::string error;  // after "tev: FILE: "
  } cases[] = {
      {"an unknown column", "record,calls,shoe_size\n1,31,9\n", 4,
       "line 1: unknown column 'shoe_size'"},
      {"no record column", "name,calls\nAda Sysop,31\n", 4,
       "line 1: no record column (rows are matched by it)"},
      {"a short row", "record,calls\n1,31\n2\n", 4, "line 3: 1 fields where the header has 2"},
      {"bad JSON", "[{\"record\":1,\"calls\":31},\n{\"record\":2,}]", 4,
       "line 2: bad JSON: syntax error while parsing object key - unexpected '}'; expected "
       "string literal"},
      {"a JSON value of the wrong type", "{\"record\":1,\"calls\":31}\n{\"record\":2,\"keys\":[1]}",
       4, "line 2, column keys: an array is no value"},
      {"a bad value on the last row", "record,name,calls\n1,Ada Sysop,31\n5,Dave Jones,70000\n", 4,
       "line 3: record 5: bad value for calls: '70000' (a whole number 0 to 65535)"},
      {"a read-only column changed", "record,calls,slot\n1,31,4242\n", 4,
       "line 2: record 1: slot cannot be set"},
      {"a record twice", "record,calls\n1,31\n2,6\n1,32\n", 4,
       "line 4: record 1 again (line 2 has it too)"},
      {"a bad record number", "record,calls\n1,31\n#2,6\n", 4,
       "line 3: bad value for record: '#2' (a record number from 1)"},
      {"a record the file lacks", "record,calls\n1,31\n6,1\n", 2,
       "line 3: no record 6 in the user file, which holds 5: the file does not match the user "
       "file"},
      {"a name the record does not hold", "record,name,calls\n1,Ada Sysop,31\n5,Dave Smith,1\n", 2,
       "line 3: record 5 holds 'Dave Jones', not 'Dave Smith': the file does not match the user "
       "file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Write(c.text);
    const CommandResult r = Run({"import", file});
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.output, "");
    // The message is compared whole, so a second complaint or a missing "nothing changed" fails.
    EXPECT_EQ(r.errors, "tev: " + file + ": " + c.error + "; nothing changed\n");
    EXPECT_EQ(FolderBytes(root), files_before);
  }
}

TEST_P(ImportCommand, TheChecksOfEveryChangeRefuseTheWholeFileToo) {
  // An alias another user has.
  CommandResult r = Import("record,calls,alias\n1,31,\n5,6,Countess\n");
  // Row 1 clears the alias Countess and row 5 takes it. It is refused all the same, because the
  // name is looked up among the users as they are before the import.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.errors,
            "tev: the name 'Countess' is taken: #1 Ada Sysop has it as alias; nothing changed\n");
  EXPECT_EQ(FolderBytes(root), files_before);

  // A caller's record, which the BBS rewrites at logoff.
  const UserRecord dave = RecordIn(before, 4);
  // These two files put record 5 on line on node 2: an empty ACTIVE02.BBS and a LASTUS02.BBS that
  // holds the caller's record.
  WriteBytes(root + "/ACTIVE02.BBS", "");
  WriteBytes(root + "/LASTUS02.BBS",
             std::string(reinterpret_cast<const char*>(dave.image().data()), dave.image().size()));
  // Taken again because the two node files are now part of the tree; against the old copy the next
  // comparison would fail.
  files_before = FolderBytes(root);
  const std::string csv = "record,calls\n1,31\n5,6\n";
  r = Import(csv);
  // Record 1 is not on line, yet its change is held back too: one refused user stops the whole
  // file.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.errors,
            "tev: #5 Dave Jones is on-line on node 2: the BBS rewrites the record at logoff "
            "(--force changes it anyway); nothing changed\n");
  EXPECT_EQ(FolderBytes(root), files_before);
  // The same file with --force writes both users, so being on line was the only objection.
  r = Import(csv, {"--force"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(RecordIn(UserFile(), 0).callCount(), 31);
  EXPECT_EQ(RecordIn(UserFile(), 4).callCount(), 6);
}

TEST_P(ImportCommand, FileAndOptionMistakes) {
  const std::string missing = files.Host("missing.csv");
  CommandResult r = Run({"import", missing});
  // A file that cannot be read ends in 1, a mistake in the arguments in 4.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors, "tev: cannot read " + missing + ": No such file or directory\n");

  r = Run({"import"});
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.errors, "tev: no FILE given; try 'tev import --help'\n");
  // Neither a.csv nor b.csv exists: the arguments are checked before a file is opened, or this
  // would end in 1.
  r = Run({"import", "a.csv", "b.csv"});
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.errors, "tev: unexpected argument 'b.csv'; try 'tev import --help'\n");
  r = Run({"import", "--format", "xml", "a.csv"});
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.errors, "tev: invalid format 'xml' (csv or json); try 'tev import --help'\n");

  // The format given wins over the file's first byte.
  const std::string csv = Write("record,calls\n1,31\n");
  r = Run({"import", "--format", "json", csv});
  EXPECT_EQ(r.status, 4);
  EXPECT_TRUE(r.errors.starts_with("tev: " + csv + ": line 1: bad JSON: ")) << r.errors;
  EXPECT_EQ(FolderBytes(root), files_before);
}

// "-" reads standard input, here a pipe into the real program.
TEST_P(ImportCommand, StandardInputIsADash) {
  // Both paths are quoted for the shell, since either may contain blanks.
  const std::string tev = ShellQuoted(TEV_BINARY) + " -C " + ShellQuoted(root);
  // The doubled backslash leaves \n for printf, which turns it into the line end.
  ShellResult r = RunShell("printf 'record,calls\\n2,9\\n' | " + tev + " import -");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "#2 J\u00fcrgen M\u00fcller: calls 5 \u2192 9\n1 user changed, 1 field\n");
  EXPECT_EQ(RecordIn(UserFile(), 1).callCount(), 9);
  r = RunShell("printf 'record,calls\\n2,x\\n' | " + tev + " import -");
  EXPECT_EQ(r.status, 4);
  // Errors name "standard input" where a file's path would stand. They are found in r.output, as
  // this result has standard error in it too.
  EXPECT_EQ(r.output,
            "tev: standard input: line 2: record 2: bad value for calls: 'x' (a whole number 0 to "
            "65535); nothing changed\n");
}

// Works on a fresh copy of a tree for each test, so an import may write without touching the
// stored files.
class ImportOnTheBbsTrees : public ::testing::TestWithParam<Build> {
 protected:
  ImportOnTheBbsTrees() { CopyRealFiles(kRealBbsWritten / GetParam().folder, folder); }

  CommandResult Run(Arguments arguments) const {
    // Put before the command, where options for the whole program belong; it tells tev which PRM
    // file of the copied tree to use.
    arguments.insert(arguments.begin(), {"-m", "etc/max.prm"});
    return RunCommand(folder.Host(), arguments);
  }

  // The import file goes to its own folder, so it is not part of the bytes compared in folder.
  ScratchFolder folder, files;
};

INSTANTIATE_TEST_SUITE_P(BothLayouts, ImportOnTheBbsTrees, ::testing::ValuesIn(kBuilds), BuildName);

TEST_P(ImportOnTheBbsTrees, AnExportImportedAsItIsWritesNothing) {
  const std::map<std::string, std::string> before = FolderBytes(folder.Host());
  for (const Arguments& exported : kExports) {
    SCOPED_TRACE(::testing::PrintToString(exported));
    const CommandResult e = Run(exported);
    ASSERT_EQ(e.status, 0) << e.errors;
    // The name has no extension and the exports are CSV and JSON in turn, so the format must be
    // found from the content.
    files.Write("users", e.output);
    const CommandResult r = Run({"import", files.Host("users")});
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.output, "no changes\n");
    EXPECT_EQ(FolderBytes(folder.Host()), before);
  }
}

// The BBS wrote 1 Mary Ann Evans with keys 1 8 A X and a digest for her
// password: her city alone changes, and the flags byte that holds the
// digest's bit stays.
TEST_P(ImportOnTheBbsTrees, AChangedRowChangesItsFieldsBytesAlone) {
  const std::string before = FileBytes(folder / "etc/user.bbs");
  // Keys and encrypted repeat what the record holds, so only the name, by its case, and the city
  // count: 2 fields.
  files.Write("users.json",
              "[{\"record\":2,\"name\":\"MARY ANN EVANS\",\"city\":\"Coventry\","
              "\"keys\":\"18AX\",\"encrypted\":true}]");
  const CommandResult r = Run({"import", files.Host("users.json")});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.output.ends_with("1 user changed, 2 fields\n")) << r.output;
  // A text is stored whole, NULs after it.
  std::string expected = before;
  // Writes a field of the second record: recordSize skips the first, and offset leads to the
  // field.
  const auto put = [&](UserField field, std::string text) {
    const auto& place = (*GetParam().layout)[field];
    // Fills the text with NULs to the field's width, so nothing of a longer old value is left
    // behind the new one.
    text.resize(place.width, '\0');
    PutText(expected, GetParam().layout->recordSize + place.offset, text);
  };
  put(UserField::userName, "MARY ANN EVANS");
  put(UserField::city, "Coventry");
  // Everything but the two fields is still the original, so this also proves that keys, flags and
  // the other users were left alone.
  EXPECT_EQ(FileBytes(folder / "etc/user.bbs"), expected);
}

}  // namespace
}  // namespace tev::testing
