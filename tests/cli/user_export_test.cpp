// --export: the encodings of a value, and whole exports read back by
// standard parsers (Python's csv and json modules, jq where it is
// installed), on a tree of awkward names and on copies of both trees the
// BBS wrote.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bbs_builder/bbs_tree.h"
#include "cli/export_fields.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/real_bbs.h"
#include "support/run_binary.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

// Every byte is its glyph: CP437 letters, lines and control bytes alike.
// A field is scanned eight bytes at a time, its last bytes with the ones
// before them: long cases too, and lengths that are no multiple of eight.
TEST(ExportEncoding, CsvQuotesOnlyWhatNeedsIt) {
  struct Case {
    std::string cp437, field;
  } cases[] = {
      {"Ada Sysop", "Ada Sysop"},
      {"", ""},
      {"Kingston, ON", "\"Kingston, ON\""},
      {"Anne \"Nan\" O'Hara", "\"Anne \"\"Nan\"\" O'Hara\""},
      {"\"", "\"\"\"\""},
      {" Z\x81rich \xC9\xCD\xBB", " Zürich ╔═╗"},
      {"two\nlines\r", "two◙lines♪"},
      {"\x01\x7F\xFF", "☺⌂\u00a0"},
      // The stored text ends at its NUL; the blanks that pad it go.
      {std::string("Cut\0\x01,", 6), "Cut"},
      // The last bytes of a field, and a NUL among them.
      {std::string("Ada Sysop\0\",", 12), "Ada Sysop"},
      {"Ada Sysop, ON", "\"Ada Sysop, ON\""},
      {"Ada   ", "Ada"},
      {"    ", ""},
  };
  for (const Case& c : cases) {
    std::string out = "x,";
    AppendCsvField(out, c.cp437);
    EXPECT_EQ(out, "x," + c.field) << c.cp437;
  }
}

TEST(ExportEncoding, JsonEscapesQuotesAndBackslashes) {
  struct Case {
    std::string cp437, string;
  } cases[] = {
      {"Ada", R"("Ada")"},
      {"", R"("")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"C:\\MAX", R"("C:\\MAX")"},
      {"a,b", R"("a,b")"},
      {"\x01\x1F\n\t", "\"☺▼◙○\""},
      {"Z\x81rich \x90", "\"Zürich É\""},
      {std::string("a long name that runs\0 past its NUL", 36), R"("a long name that runs")"},
      {"a long name, with \"quotes\" late", R"("a long name, with \"quotes\" late")"},
  };
  for (const Case& c : cases) {
    std::string out = "[";
    AppendJsonField(out, c.cp437);
    EXPECT_EQ(out, "[" + c.string) << c.cp437;
  }
}

// One user as a parser reads it back: the columns in order, as UTF-8 text;
// nothing for the JSON null of no date.
using Row = std::vector<std::optional<std::string>>;

// Columns whose JSON values are numbers.
bool NumberColumn(std::size_t column) {
  return column == 0 || column == 6 || column == 7;
}

std::string Hex(const std::string& text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : text) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 0xF];
  }
  return hex;
}

// What a command prints; nothing when it cannot run.
std::optional<std::string> Output(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    text.append(buffer, got);
  }
  return ::pclose(pipe) == 0 ? std::optional(text) : std::nullopt;
}

bool HavePython() {
  return std::system("python3 -c 'import csv, json' >/dev/null 2>&1") == 0;
}

// The parsers print every value as a token: CSV fields as the hex of their
// UTF-8; JSON values as "name=" and "n" + a number, "s" + hex of a string,
// or "null", also checking that the document is one array.
constexpr char kReadCsv[] = R"(import csv, sys
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    for row in csv.reader(f, strict=True):
        print('\t'.join(field.encode('utf-8').hex() for field in row))
)";
constexpr char kReadJson[] = R"(import json, sys
with open(sys.argv[1], encoding='utf-8') as f:
    users = json.load(f)
assert isinstance(users, list)
def token(v):
    if v is None: return 'null'
    if isinstance(v, bool): return 'bool'
    if isinstance(v, int): return 'n%d' % v
    return 's' + v.encode('utf-8').hex()
for user in users:
    print('\t'.join(k + '=' + token(v) for k, v in user.items()))
)";

const std::vector<std::string> kColumns = {"record",    "name",  "alias", "city",
                                           "phone",     "class", "level", "calls",
                                           "last_call", "state", "flags", "keys"};

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& field : fields) line += (line.empty() ? "" : "\t") + Hex(field);
  return line + "\n";
}

// The lines the CSV reader prints for the header and the rows.
std::string CsvTokens(const std::vector<Row>& rows) {
  std::string text = CsvLine(kColumns);
  for (const Row& row : rows) {
    std::vector<std::string> fields;
    for (const auto& value : row) fields.push_back(value.value_or(""));
    text += CsvLine(fields);
  }
  return text;
}

// The lines the JSON reader prints for the rows.
std::string JsonTokens(const std::vector<Row>& rows) {
  std::string text;
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      std::string token = !row[i] ? "null" : NumberColumn(i) ? "n" + *row[i] : "s" + Hex(*row[i]);
      line += (i == 0 ? "" : "\t") + kColumns[i] + "=" + token;
    }
    text += line + "\n";
  }
  return text;
}

class ExportTest : public ::testing::Test {
 protected:
  // The export in the format, run in the folder; its standard output.
  std::string Export(const std::string& folder_path, const std::string& format,
                     const std::map<std::string, std::string>& environment = {}) {
    testing::Harness h(folder_path, environment);
    EXPECT_EQ(h.RunArguments({"--export", format}), 0) << h.errors.str();
    EXPECT_EQ(h.errors.str(), "");
    return h.output.str();
  }

  // What the parser prints for the text, which it reads from a file.
  std::string Parsed(const char* script, const std::string& text) {
    scratch.Write("parse.py", std::string(script));
    scratch.Write("export.out", text);
    const auto tokens =
        Output("python3 '" + scratch.Host("parse.py") + "' '" + scratch.Host("export.out") + "'");
    EXPECT_TRUE(tokens) << text;
    return tokens.value_or("");
  }

  void ExpectReadBack(const std::string& csv, const std::string& json,
                      const std::vector<Row>& rows) {
    EXPECT_EQ(Parsed(kReadCsv, csv), CsvTokens(rows));
    EXPECT_EQ(Parsed(kReadJson, json), JsonTokens(rows));
    if (std::system("command -v jq >/dev/null 2>&1") == 0) {
      scratch.Write("export.json", json);
      std::string names;
      for (const Row& row : rows) names += *row[1] + "\n";
      EXPECT_EQ(Output("jq -r '.[].name' '" + scratch.Host("export.json") + "'"), names);
    }
  }

  testing::ScratchFolder scratch;
};

UserRecord Crafted(int n, const std::string& name, const std::string& alias,
                   const std::string& city) {
  UserRecord user = builder::SampleUser(n);
  user.setUserName(name);
  user.setAlias(alias);
  user.setCity(city);
  return user;
}

// Names with quotes, commas, backslashes and CP437 letters and lines, a
// control byte, blank padding, every state, no class and no date.
TEST_F(ExportTest, AwkwardUsersReadBackAsStored) {
  if (!HavePython()) GTEST_SKIP() << "python3 is missing";
  testing::ScratchFolder folder;
  builder::BbsTree tree;
  tree.root = folder.Host();
  UserRecord anne = Crafted(0, "Anne \"Nan\" O'Hara", "Nan, the Great", "Z\x81rich");
  anne.setPhone("555-0100");
  anne.setAccessLevel(100);
  anne.setCallCount(7);
  anne.setLastCallStamp({(2024 - 1980) << 9 | 2 << 5 | 29, 0x5000});
  anne.setRecordState(kStatePermanent);
  anne.setKeys(0x80000001);
  anne.setFlags1(0x03);
  anne.setFlags2(0x08);
  UserRecord jo = Crafted(1, "Jo\\Ann \xC9\xCD\xBB", "\x01", "\x8Flesund");
  jo.setPhone("");
  jo.setAccessLevel(55);
  jo.setCallCount(0);
  jo.setLastCallStamp({});
  jo.setRecordState(kStateDeleted);
  jo.setKeys(0x00000F00);
  jo.setFlags1(0x10);
  jo.setFlags2(0xFF);
  UserRecord emile = Crafted(2, "\x90mile Zola   ", "", "Paris");
  emile.setPhone("1,2");
  emile.setAccessLevel(65535);
  emile.setCallCount(65535);
  emile.setLastCallStamp({(2107 - 1980) << 9 | 12 << 5 | 31, 0});
  emile.setRecordState(kStateNormal);
  emile.setKeys(0);
  emile.setFlags1(0x3F);
  emile.setFlags2(0x00);
  // Text after a NUL is no part of the name; a stamp in month 13 no date.
  UserRecord stray = Crafted(3, std::string("Cut\0Off", 7), "", "");
  stray.setPhone("");
  stray.setAccessLevel(0);
  stray.setCallCount(1);
  stray.setLastCallStamp({(2000 - 1980) << 9 | 13 << 5 | 1, 0});
  stray.setRecordState(kStateTagged);
  stray.setKeys(0);
  stray.setFlags1(0x12);
  stray.setFlags2(0x08);
  tree.users = {anne, jo, emile, stray};
  const std::string root = tree.Write();

  const std::vector<Row> rows = {
      {"1", "Anne \"Nan\" O'Hara", "Nan, the Great", "Zürich", "555-0100", "Sysop", "100", "7",
       "2024-02-29", "permanent", "HotKy Listd", "1X"},
      {"2", "Jo\\Ann ╔═╗", "☺", "Ålesund", "", "", "55", "0", std::nullopt, "deleted",
       "BadLg ChatA CLScr IBMch More UsdMx", "ABCD"},
      {"3", "Émile Zola", "", "Paris", "1,2", "Hidden", "65535", "65535", "2107-12-31", "normal",
       "FScRd HotKy MaxEd Nerd Tabs", ""},
      {"4", "Cut", "", "", "", "Transient", "0", "1", std::nullopt, "normal", "", ""},
  };
  const auto before = testing::FolderBytes(root);
  ExpectReadBack(Export(root, "csv"), Export(root, "JSON"), rows);
  EXPECT_EQ(testing::FolderBytes(root), before);
}

// Both record layouts give the same export of the same four users.
TEST_F(ExportTest, BothRealTreesReadBackAlike) {
  if (!HavePython()) GTEST_SKIP() << "python3 is missing";
  const std::vector<Row> rows = {
      {"1", "Ada Sysop", "Countess", "Kingston, ON", "6135550100", "Sysop", "100", "3",
       "2026-12-21", "normal", "ChatA CLScr FScRd IBMch Listd MaxEd More Tabs UsdMx", ""},
      {"2", "Mary Ann Evans", "George Eliot", "Nuneaton, Warwickshire", "0247655123", "Normal",
       "30", "1", "2026-12-21", "normal", "ChatA CLScr HotKy IBMch Listd More Tabs UsdMx", "18AX"},
      {"3", "John Smith", "Jack", "Springfield", "5550199", "Limited", "20", "1", "2026-12-21",
       "deleted", "ChatA CLScr Listd More Tabs UsdMx", ""},
      {"4", "Prince", "", "Minneapolis", "", "Worthy", "40", "0", std::nullopt, "normal",
       "ChatA CLScr FScRd IBMch Listd More Tabs", ""},
  };
  std::vector<std::string> exports;
  for (const char* build : {"unix", "packed"}) {
    testing::ScratchFolder folder;
    testing::CopyRealFiles(testing::kRealBbsWritten / build, folder);
    const std::map<std::string, std::string> environment = {{"MAXIMUS", "etc/max.prm"}};
    const auto before = testing::FolderBytes(folder.path());
    const std::string csv = Export(folder.Host(), "csv", environment);
    ExpectReadBack(csv, Export(folder.Host(), "json", environment), rows);
    EXPECT_EQ(testing::FolderBytes(folder.path()), before) << build;
    exports.push_back(csv);
  }
  EXPECT_EQ(exports[0], exports[1]);
}

// The binary's output is the data alone, without an escape code; whatever
// goes wrong goes to the error stream with exit status 1.
TEST(ExportBinary, StandardOutputHoldsTheDataAlone) {
  testing::ScratchFolder folder;
  testing::CopyRealFiles(testing::kRealBbsWritten / "unix", folder);
  const std::map<std::string, std::string> environment = {{"MAXIMUS", "etc/max.prm"}};
  auto csv = testing::RunTevBinary(folder.Host(), {"--export", "csv"}, environment);
  EXPECT_EQ(csv.errorlevel, 0);
  EXPECT_EQ(csv.errors, "");
  EXPECT_TRUE(
      csv.standard_output.starts_with("record,name,alias,city,phone,class,level,calls,"
                                      "last_call,state,flags,keys\n1,Ada Sysop,"))
      << csv.standard_output;
  EXPECT_EQ(csv.standard_output.find('\x1b'), std::string::npos);

  struct Case {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    std::string errors;
    int errorlevel;
  } cases[] = {
      {{"--export", "json", "-u", "nobody"},
       environment,
       "\n  \"nobody.bbs\" not found!  Run 'Max -U' to create it.\n",
       1},
      {{"--export=csv"},
       {},
       "\n  Environment 'MAXIMUS' was not found!  Use the /? command\n"
       "  switch for additional options.\n",
       1},
      {{"--export", "xml"},
       environment,
       "tev: invalid format 'xml' for '--export' (csv or json); try 'tev --help'\n",
       4},
      {{"--export", "csv", "--purge"},
       environment,
       "tev: option '--export' does not go with --purge, --sort or --describe; try 'tev --help'\n",
       4},
  };
  for (const Case& c : cases) {
    auto r = testing::RunTevBinary(folder.Host(), c.arguments, c.environment);
    EXPECT_EQ(r.errorlevel, c.errorlevel) << c.errors;
    EXPECT_EQ(r.standard_output, "") << c.errors;
    EXPECT_EQ(r.errors, c.errors);
  }
}

}  // namespace
}  // namespace tev
