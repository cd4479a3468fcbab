// tev export: the same bytes as --export, also through the rows of
// --fields given every column of the export; a file of its own with -o,
// which a failed export leaves as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/cli_tree.h"
#include "support/bytes.h"
#include "support/real_bbs.h"
#include "support/run_binary.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;

constexpr char kExportColumns[] =
    "record,name,alias,city,phone,class,level,calls,last_call,state,flags,keys";

// Each way of asking for the export of a tree, in one format: the standard
// output of each, which must all be the same.
void ExpectOneExport(const std::string& root, const std::string& format) {
  const std::vector<Arguments> ways = {
      {"--export", format},
      {"export", format},
      {"export", "--fields", kExportColumns, format},
  };
  std::vector<std::string> outputs;
  for (const Arguments& way : ways) {
    const testing::CommandResult r = RunCommand(root, way);
    EXPECT_EQ(r.status, 0) << ::testing::PrintToString(way) << r.errors;
    EXPECT_EQ(r.errors, "") << ::testing::PrintToString(way);
    outputs.push_back(r.output);
  }
  EXPECT_FALSE(outputs[0].empty());
  EXPECT_EQ(outputs[1], outputs[0]) << root << " " << format;
  EXPECT_EQ(outputs[2], outputs[0]) << root << " " << format;
}

TEST(ExportCommand, EveryWayGivesTheExportsBytes) {
  for (const testing::CliLayout& layout : testing::kCliLayouts) {
    testing::ScratchFolder folder;
    const std::string root = testing::WriteCliTree(folder.Host(), layout);
    for (const char* format : {"csv", "json"}) ExpectOneExport(root, format);
  }
  for (const char* build : {"unix", "packed"}) {
    testing::ScratchFolder folder;
    testing::CopyRealFiles(testing::kRealBbsWritten / build, folder);
    folder.Write("MAX.PRM", folder.Read("etc/max.prm"));
    for (const char* format : {"csv", "json"}) ExpectOneExport(folder.Host(), format);
  }
}

TEST(ExportCommand, FieldsChooseTheColumns) {
  testing::ScratchFolder folder;
  const std::string root = testing::WriteCliTree(folder.Host(), testing::kCliLayouts[0]);
  const testing::CommandResult r =
      RunCommand(root, {"export", "json", "--fields", "record,description_1,calls"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.output,
            "[\n"
            "{\"record\":1,\"description_1\":\"\",\"calls\":30},\n"
            "{\"record\":2,\"description_1\":\"\",\"calls\":5},\n"
            "{\"record\":3,\"description_1\":\"Runs the games door.\",\"calls\":5},\n"
            "{\"record\":4,\"description_1\":\"\",\"calls\":0},\n"
            "{\"record\":5,\"description_1\":\"\",\"calls\":5}\n"
            "]\n");
}

// The users a filter takes, in the rows of the whole export.
TEST(ExportCommand, WhereKeepsTheExportsRows) {
  testing::ScratchFolder folder;
  const std::string root = testing::WriteCliTree(folder.Host(), testing::kCliLayouts[1]);
  for (const char* format : {"csv", "json"}) {
    const std::string whole = RunCommand(root, {"export", format}).output;
    std::vector<std::string> lines;
    std::istringstream in(whole);
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
    const testing::CommandResult r =
        RunCommand(root, {"export", format, "--where", "state = deleted or level = 100"});
    EXPECT_EQ(r.status, 0) << r.errors;
    if (std::string(format) == "csv") {
      EXPECT_EQ(r.output, lines[0] + lines[1] + lines[3]);
    } else {
      EXPECT_EQ(r.output, lines[0] + lines[1] + lines[3].substr(0, lines[3].size() - 2) + "\n" +
                              lines.back());
    }
  }
}

// The file takes the export, standard output nothing; the name is taken
// from the folder of -C like every name, and a file there is replaced.
TEST(ExportCommand, OutputGoesToTheFileWhole) {
  testing::ScratchFolder folder, elsewhere;
  const std::string root = testing::WriteCliTree(folder.Host(), testing::kCliLayouts[1]);
  const std::string csv = RunCommand(root, {"--export", "csv"}).output;
  const std::string json = RunCommand(root, {"--export", "json"}).output;
  folder.Write("users.json", "an older export");
  struct Case {
    Arguments arguments;
    std::string file, bytes;
  } cases[] = {
      {{"-C", root, "export", "csv", "-o", "users.csv"}, "users.csv", csv},
      {{"-C", root, "export", "json", "--output=users.json"}, "users.json", json},
      {{"export", "-o", folder.Host("sub.csv"), "CSV"}, "sub.csv", csv},
  };
  for (const Case& c : cases) {
    const testing::BinaryResult r =
        testing::RunTevBinary(c.file == "sub.csv" ? root : elsewhere.Host(), c.arguments);
    EXPECT_EQ(r.errorlevel, 0) << r.output;
    EXPECT_EQ(r.output, "") << c.file;
    EXPECT_EQ(testing::FileBytes(folder / c.file), c.bytes) << c.file;
    EXPECT_FALSE(fs::exists(folder / (c.file + "$"))) << c.file;
  }
}

// A disk that fills up (here a file size limit) ends the export through
// the failure exit: the file it was to replace stays as it was, and the
// file it was writing is gone.
TEST(ExportCommand, AFailedExportLeavesTheFileAsItWas) {
  testing::ScratchFolder folder;
  const std::string root = testing::WriteCliTree(folder.Host(), testing::kCliLayouts[0]);
  folder.Write("users.csv", "an older export");
  for (const Arguments& arguments :
       {Arguments{"export", "csv", "-o", "users.csv"},
        Arguments{"export", "csv", "--fields", "name", "-o", "users.csv"}}) {
    const testing::BinaryResult r =
        testing::RunTevBinary(root, arguments, {}, {testing::StandardOutput::kPipe, 40});
    EXPECT_EQ(r.errorlevel, 1) << r.output;
    EXPECT_EQ(r.standard_output, "");
    EXPECT_NE(r.errors.find("Cannot write the export to " + folder.Host("users.csv$") +
                            ": File too large"),
              std::string::npos)
        << r.errors;
    EXPECT_EQ(testing::FileBytes(folder / "users.csv"), "an older export");
    EXPECT_FALSE(fs::exists(folder / "users.csv$"));
  }
}

}  // namespace
}  // namespace tev
