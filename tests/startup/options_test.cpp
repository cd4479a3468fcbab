// The Unix-style options: each against the switch it stands for, host paths
// for the path options, the errors, --help and --version, in the program and
// through the real binary.
#include "startup/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "bbs_builder/bbs_tree.h"
#include "cli/command_table.h"
#include "platform/failure.h"
#include "startup/run.h"
#include "state/config.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/real_bbs.h"
#include "support/run_binary.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using testing::RunTevBinary;

// Everything a switch or an option can set, with the run it chooses.
struct Settings {
  std::string prm, config, user_file_base;
  std::int32_t current_record;
  std::optional<Scheme> colour_scheme;
  int primary_sort, secondary_sort;
  RunChoice choice;
  // Compares field by field, RunChoice included, so an option that sets one of these things too
  // many fails just like one that sets too little.
  bool operator==(const Settings&) const = default;
};

// GoogleTest prints both sides through this operator when a comparison of Settings fails. An unset
// colour scheme is shown as -1, since the optional then holds no value to print.
std::ostream& operator<<(std::ostream& out, const Settings& s) {
  return out << "prm '" << s.prm << "' config '" << s.config << "' user '" << s.user_file_base
             << "' record " << s.current_record << " scheme "
             << (s.colour_scheme ? static_cast<int>(*s.colour_scheme) : -1) << " sort "
             << s.primary_sort << "/" << s.secondary_sort << " purge " << s.choice.BatchPurge
             << " sort " << s.choice.BatchSort << " describe " << s.choice.DescribeLastUser << " '"
             << s.choice.LastUserFileName << "' '" << s.choice.DescriptionSource << "'";
}

// The values are assigned by position, so their order must follow the fields of Settings. Two
// swapped paths would still compile, and a failure would then print them under the wrong names.
Settings SettingsOf(const Tev& tev, const RunChoice& choice) {
  return {tev.paths.PrmPath,        tev.paths.ConfigPath,
          tev.paths.UserFileBase,   tev.rec.CurrentRecord,
          tev.config.ColourScheme,  tev.rec.PrimarySortKey,
          tev.rec.SecondarySortKey, choice};
}

// Each row is parsed twice over the same folder, once as a DOS tail by ParseCommandLine and once
// as separate arguments by ParseOptions, and both must leave the same settings. The rows also fix
// the spellings that options allow: a value attached or apart, --name=value, letters run together
// as in -bp, and the last one winning when an option is repeated. Paths are in capitals because a
// tail is upper-cased while the path of an option stays as typed.
TEST(Options, EachHasTheEffectOfItsSwitch) {
  testing::ScratchFolder folder;
  // Both parsers look for the description source while they parse and end the run when it is
  // missing, so the /a rows need this file.
  folder.Write("TEXTFILE.DES", "A caller\r\n");
  struct Case {
    std::string tail;
    Arguments options;
  } cases[] = {
      {"/mC:\\MAX\\MAX.PRM", {"-m", "C:\\MAX\\MAX.PRM"}},
      {"/mC:\\MAX\\MAX.PRM", {"--prm", "C:\\MAX\\MAX.PRM"}},
      {"/mC:\\MAX\\MAX.PRM", {"--prm=C:\\MAX\\MAX.PRM"}},
      {"/uC:\\MAX\\USER.BBS", {"-u", "C:\\MAX\\USER.BBS"}},
      {"/uC:\\MAX\\USER.BBS", {"--user-file", "C:\\MAX\\USER"}},
      {"/uUSER", {"-uUSER.BBS"}},
      {"/cTEV.CFG", {"-c", "TEV.CFG"}},
      {"/cTEV.CFG", {"--config=TEV.CFG"}},
      {"/g12", {"-g", "12"}},
      {"/g12", {"-g12"}},
      {"/g12", {"--goto", "12"}},
      {"/g0", {"-g", "0"}},
      {"/g-5", {"--goto=-5"}},
      {"/g4294967297", {"-g", "4294967297"}},
      {"/b", {"-b"}},
      {"/b", {"--mono"}},
      {"/p", {"-p"}},
      {"/p", {"--purge"}},
      {"/sla", {"-s", "la"}},
      {"/sla", {"--sort", "LA"}},
      {"/s#", {"-s#"}},
      {"/a12 textfile.des", {"-a", "12", "TEXTFILE.DES"}},
      {"/a0 textfile.des", {"--describe", "0", "TEXTFILE.DES"}},
      {"/a255 textfile.des", {"--describe=255", "TEXTFILE.DES"}},
      {"/b /g3 /p /sl", {"-bp", "-g3", "--sort=l"}},
      {"/g5 /g2 /sa /sd", {"-g5", "-g2", "-sa", "-sd"}},
  };
  for (const Case& c : cases) {
    // Two harnesses, because a setting written by the first parser would otherwise already be
    // there for the second and hide an option that does nothing.
    testing::Harness by_switch(folder.Host());
    testing::Harness by_option(folder.Host());
    const Settings expected = SettingsOf(by_switch.tev, ParseCommandLine(by_switch.tev, c.tail));
    const Settings got = SettingsOf(by_option.tev, ParseOptions(by_option.tev, c.options));
    EXPECT_EQ(got, expected) << c.tail << " vs " << ::testing::PrintToString(c.options);
  }
}

// These options do not come back with a choice: ParseOptions throws ProgramEnd with the text in
// its lines, so a plain return counts as a failure. --vers works because a long option may be cut
// short as long as only one option fits it.
TEST(Options, HelpAndVersionEndWithErrorlevelZero) {
  struct Case {
    Arguments options;
    std::string first_line;
  } cases[] = {{{"--help"}, "Usage: tev [OPTION]..."},
               {{"-b", "-h"}, "Usage: tev [OPTION]..."},
               {{"--version"}, "tev v1.00"},
               {{"--vers"}, "tev v1.00"}};
  for (const Case& c : cases) {
    testing::Harness h;
    try {
      ParseOptions(h.tev, c.options);
      ADD_FAILURE() << c.first_line;
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.errorlevel, 0);
      ASSERT_FALSE(end.lines.empty());
      EXPECT_EQ(end.lines.front(), c.first_line);
    }
  }
}

// The message names an option as it was typed when nothing follows it, but by its long name once a
// value has been taken and the rest is missing or wrong: -a alone gives '-a', while -a 1 gives
// '--describe'. Numbers are checked more strictly than in a DOS tail: node 4294967296 is refused
// here, whereas /a4294967297 wraps to node 1.
TEST(Options, MistakesAreUsageErrors) {
  testing::ScratchFolder folder;
  // With the source in place, the rows that give -a a bad node fail for the node and not for a
  // missing file.
  folder.Write("TEXTFILE.DES", "A caller\r\n");
  struct Case {
    Arguments options;
    std::string message;
  } cases[] = {
      {{"--frob"}, "unknown option '--frob'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--mono", "-bx"}, "unknown option '-x'"},
      {{"--frob=1"}, "unknown option '--frob'"},
      {{"--p"}, "option '--p' is ambiguous (--prm, --purge)"},
      {{"--mono=yes"}, "option '--mono' takes no argument"},
      {{"--version=2"}, "option '--version' takes no argument"},
      {{"-m"}, "option '-m' needs FILE"},
      {{"-bm"}, "option '-m' needs FILE"},
      {{"--user-file"}, "option '--user-file' needs FILE"},
      {{"-c", ""}, "option '--config' needs FILE"},
      {{"-g"}, "option '-g' needs N"},
      {{"--goto", "12x"}, "invalid number '12x' for '--goto'"},
      {{"--goto", ""}, "invalid number '' for '--goto'"},
      {{"-s", "LZ"}, "invalid sort keys 'LZ' for '--sort'"},
      {{"-s", "LAU"}, "invalid sort keys 'LAU' for '--sort'"},
      {{"-a"}, "option '-a' needs NODE FILE"},
      {{"-a", "1"}, "option '--describe' needs NODE FILE"},
      {{"-a", "one", "TEXTFILE.DES"}, "invalid number 'one' for '--describe'"},
      {{"-a", "4294967296", "TEXTFILE.DES"}, "invalid node '4294967296' for '--describe'"},
      {{"-b", "/p"}, "unexpected argument '/p'"},
      {{"-b", "--", "-p"}, "unexpected argument '-p'"},
      {{"-"}, "unexpected argument '-'"},
  };
  for (const Case& c : cases) {
    testing::Harness h(folder.Host());
    try {
      ParseOptions(h.tev, c.options);
      ADD_FAILURE() << c.message;
    } catch (const UsageError& error) {
      EXPECT_EQ(error.message, c.message) << ::testing::PrintToString(c.options);
    }
  }
}

// Whatever else the command line holds, an argument left over or an option
// that the run chosen has no use for is a mistake, not something to ignore.
TEST(Options, StrayAndMeaninglessArgumentsAreUsageErrors) {
  testing::ScratchFolder folder;
  // This is also the target of a -C row: a plain file that exists makes the change of folder fail
  // for another reason than a name that is not there. Both reasons are given in the system's own
  // words for the error.
  folder.Write("TEXTFILE.DES", "A caller\r\n");
  struct Case {
    Arguments options;
    std::string message;
  } cases[] = {
      {{"--version", "extra"}, "unexpected argument 'extra'"},
      {{"--help", "extra"}, "unexpected argument 'extra'"},
      {{"-h", "--", "extra"}, "unexpected argument 'extra'"},
      {{"--export", "csv", "-g", "2"}, "option '--export' does not go with --goto or --mono"},
      {{"-b", "--export=json"}, "option '--export' does not go with --goto or --mono"},
      {{"-C"}, "option '-C' needs DIR"},
      {{"--directory", ""}, "option '--directory' needs DIR"},
      {{"-C", "nowhere"}, "cannot change to 'nowhere': No such file or directory"},
      {{"-C", "TEXTFILE.DES"}, "cannot change to 'TEXTFILE.DES': Not a directory"},
  };
  for (const Case& c : cases) {
    testing::Harness h(folder.Host());
    try {
      ParseOptions(h.tev, c.options);
      ADD_FAILURE() << c.message;
    } catch (const UsageError& error) {
      EXPECT_EQ(error.message, c.message) << ::testing::PrintToString(c.options);
    }
  }
}

// The name in the message keeps the case it was typed in, where the switch reports it in capitals.
// The message is written to the output during parsing, so it is read from h.output and not from
// the exception.
TEST(Options, MissingDescriptionSourceEndsAsItsSwitchDoes) {
  testing::ScratchFolder folder;
  testing::Harness h(folder.Host());
  try {
    ParseOptions(h.tev, {"-a", "1", "Missing.Des"});
    ADD_FAILURE();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.errorlevel, 1);
  }
  EXPECT_EQ(h.output.str(), "\n  Error: \"Missing.Des\" not found!\n");
}

// The first argument that is no option starts a command when it is a
// command's word: the word and everything after it go to the command, the
// options before it are the program's.
TEST(Options, CommandWordsFollowTheOptions) {
  testing::ScratchFolder folder;
  // -C takes effect while the options are parsed, so the folder that a row changes to must exist
  // beforehand.
  fs::create_directories(folder / "bbs");
  struct Case {
    Arguments arguments;
    std::string command;  // the word, "" for none
    std::string prm;
    bool quiet;
  } cases[] = {
      {{"list"}, "list", "", false},
      {{"-C", folder.Host("bbs"), "-q", "list", "--format", "csv"}, "list", "", true},
      {{"-m", "etc/max.prm", "show", "#1"}, "show", "etc/max.prm", false},
      {{"--prm=x.prm", "--quiet", "export", "csv", "-o", "out.csv"}, "export", "x.prm", true},
      {{"show", "--", "-m"}, "show", "", false},
      {{"-b"}, "", "", false},
  };
  for (const Case& c : cases) {
    const std::string what = ::testing::PrintToString(c.arguments);
    testing::Harness h(folder.Host());
    // Tells a line meant for ParseOptions from a DOS tail. It is asserted first, since the rest of
    // the row makes sense only for the former.
    ASSERT_TRUE(IsOptionCommandLine(c.arguments)) << what;
    const RunChoice choice = ParseOptions(h.tev, c.arguments);
    // row may be followed only when Command tests true, which it does once a command's word was
    // found.
    ASSERT_EQ(choice.Command ? std::string(choice.Command.row->word) : "", c.command) << what;
    // In the row with "show -- -m" the -m comes after the command's word, so it belongs to show
    // and must not be read as the program's option for the parameter file.
    EXPECT_EQ(h.tev.paths.PrmPath, c.prm) << what;
    EXPECT_EQ(h.out.Quiet(), c.quiet) << what;
    EXPECT_EQ(choice.Interactive(), c.command.empty()) << what;
    // This is the errorlevel of a run that stops at a notice, such as the one about a missing user
    // file: 0 when the full screen was wanted, 1 when a command was.
    EXPECT_EQ(choice.NoticeErrorlevel(), c.command.empty() ? 0 : 1) << what;
  }
  // A word that is no command, or a command in capitals, is a DOS command
  // tail as before; so is a switch.
  for (const Arguments& tail : {Arguments{"frob"}, Arguments{"LIST"}, Arguments{"/p", "list"}}) {
    EXPECT_FALSE(IsOptionCommandLine(tail)) << tail.front();
  }
}

// Options ahead of the word are the program's and those after it the command's, so -q is accepted
// before show but unknown after list. UsageErrorLine adds the program's name and a hint, and the
// hint shows who refused: 'tev list --help' when the command could not read its own arguments,
// plain 'tev --help' when the word was not taken as a command or does not go with the options
// before it.
TEST(Options, CommandsGoWithTheOptionsThatFindTheFilesAlone) {
  struct Case {
    Arguments arguments;
    std::string line;
  } cases[] = {
      {{"-b", "frob"}, "tev: unexpected argument 'frob'; try 'tev --help'"},
      {{"--version", "list"}, "tev: unexpected argument 'list'; try 'tev --help'"},
      {{"-g", "2", "list"},
       "tev: command 'list' does not go with --goto or --mono; try 'tev --help'"},
      {{"-p", "show", "#1"},
       "tev: command 'show' does not go with --purge, --sort, --describe or --export; "
       "try 'tev --help'"},
      {{"--export", "csv", "export", "csv"},
       "tev: command 'export' does not go with --purge, --sort, --describe or --export; "
       "try 'tev --help'"},
      {{"list", "-q"}, "tev: unknown option '-q'; try 'tev list --help'"},
      {{"-m", "a.prm", "show", "-m", "b.prm"}, "tev: unknown option '-m'; try 'tev show --help'"},
      {{"list", "extra"}, "tev: unexpected argument 'extra'; try 'tev list --help'"},
      {{"show"}, "tev: no USER given; try 'tev show --help'"},
      {{"-q", "show", "Ada", "Bob"}, "tev: unexpected argument 'Bob'; try 'tev show --help'"},
      {{"show", "--format", "csv", "#1"},
       "tev: invalid format 'csv' (table or json); try 'tev show --help'"},
      {{"list", "--format", "xml"},
       "tev: invalid format 'xml' (table, csv or json); try 'tev list --help'"},
      {{"list", "--sort", "name,-frob"}, "tev: unknown field 'frob'; try 'tev list --help'"},
      {{"list", "--fields", "name,,city"}, "tev: an empty field name; try 'tev list --help'"},
      {{"export"}, "tev: no format given (csv or json); try 'tev export --help'"},
      {{"export", "tsv"}, "tev: invalid format 'tsv' (csv or json); try 'tev export --help'"},
      {{"export", "csv", "--fields", "nmae"}, "tev: unknown field 'nmae'; try 'tev export --help'"},
      {{"export", "csv", "-o", ""}, "tev: option '-o' needs FILE; try 'tev export --help'"},
  };
  for (const Case& c : cases) {
    testing::Harness h;
    try {
      ParseOptions(h.tev, c.arguments);
      ADD_FAILURE() << c.line;
    } catch (const UsageError& error) {
      EXPECT_EQ(UsageErrorLine(error), c.line) << ::testing::PrintToString(c.arguments);
    }
  }
}

// The help of the program lists the commands; the help of a command, asked
// for before or after its word, is its own.
TEST(Options, HelpOfTheProgramAndOfACommand) {
  const std::vector<std::string> general = HelpLines();
  for (const CommandRow* row : Commands()) {
    const std::string word(row->word);
    // The word has to stand at the start of a line after two blanks, so a mention of it inside a
    // sentence does not count as an entry in the list.
    EXPECT_NE(std::find_if(general.begin(), general.end(),
                           [&](const std::string& line) { return line.starts_with("  " + word); }),
              general.end())
        << word;
    // --help must not end the run at the point where it is read: a command's word may still
    // follow, and then the help of that command is wanted.
    for (const Arguments& arguments : {Arguments{"--help", word}, Arguments{"-q", word, "-h"}}) {
      testing::Harness h;
      try {
        ParseOptions(h.tev, arguments);
        ADD_FAILURE() << word;
      } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.errorlevel, 0);
        EXPECT_EQ(end.lines, CommandHelpLines(*row)) << word;
      }
    }
  }
}

// The Linux tree names its files relative to its own folder (./etc/user):
// from elsewhere it is found only through -C, which every relative name
// follows, those given before it, MAXIMUS's and the description source's too.
TEST(Options, DirectoryIsWhereRelativeNamesAreTakenFrom) {
  testing::ScratchFolder bbs;
  testing::CopyRealFiles(testing::kRealBbsWritten / "unix", bbs);
  bbs.Write("caller.txt", "Described from elsewhere\r\n");
  // Read before the runs, so that the comparison after the loop can show that the file has
  // changed.
  const std::string last_user = testing::FileBytes(bbs / "lastus01.bbs");
  testing::ScratchFolder elsewhere;
  // The path is split in two so that one row can give -C twice, the second name being taken from
  // the folder that the first one led to.
  const std::string parent = bbs.path().parent_path().string();
  const std::string name = bbs.path().filename().string();
  struct Case {
    Arguments options;
    std::map<std::string, std::string> environment;
    int result;  // the errorlevel, or kScriptFinished for the full screen
  } cases[] = {
      {{"-C", bbs.Host(), "-m", "etc/max.prm"}, {}, testing::kScriptFinished},
      {{"-m", "etc/max.prm", "--directory", bbs.Host()}, {}, testing::kScriptFinished},
      {{"-C", parent, "-C", name, "-m", "ETC\\MAX.PRM"}, {}, testing::kScriptFinished},
      {{"--directory=" + bbs.Host()}, {{"MAXIMUS", "etc/max.prm"}}, testing::kScriptFinished},
      {{"-m", "etc/max.prm"}, {}, 1},  // not found from elsewhere
      {{"-a", "1", "caller.txt", "-C", bbs.Host()}, {{"MAXIMUS", "etc/max.prm"}}, 0},
  };
  for (const Case& c : cases) {
    const std::string what = ::testing::PrintToString(c.options);
    // Every run starts in a folder that holds no BBS, so a relative name can lead to the files
    // only after -C has come into effect. The row without -C shows the other outcome and ends with
    // 1.
    testing::Harness h(elsewhere.Host(), c.environment);
    EXPECT_EQ(h.RunArguments(c.options), c.result) << what << h.output.str();
    if (c.result == testing::kScriptFinished) {
      // LastRecord counts from 0, so 3 means four users.
      EXPECT_EQ(h.tev.rec.LastRecord, 3) << what;
      EXPECT_EQ(h.Text(2, 63, 5), "    1") << what;
    }
  }
  EXPECT_NE(testing::FileBytes(bbs / "lastus01.bbs"), last_user);
  // Only the -a row names caller.txt, and it does so ahead of its -C. Finding the text here shows
  // that the source was looked up in the folder given later and that its contents reached the
  // BBS's own files.
  EXPECT_NE(testing::FileBytes(bbs / "etc/user.ext").find("Described from elsewhere"),
            std::string::npos);
}

// A BBS in <scratch>/Srv/Bbs whose parameter file names its files by drive
// C:, so that it is found from any folder; a second user file of three users
// and a configuration of scheme 1 at mixed-case paths beside it.
class HostPaths : public ::testing::Test {
 protected:
  HostPaths() {
    builder::BbsTree tree;
    tree.root = folder.Host("Srv/Bbs");
    tree.prm_name = "Max.Prm";
    // Drive C: is no real drive here: Drives() maps it to Srv/Bbs for each run. Without that
    // mapping the names in the parameter file would lead nowhere.
    tree.system_path = "C:\\";
    tree.user_file = "C:\\Users";
    tree.access_file = "C:\\Access";
    tree.compression_config = "C:\\Compress.Cfg";
    for (int n = 0; n < 5; ++n) tree.users.push_back(builder::SampleUser(n));
    // EXPECT and not ASSERT, because GoogleTest's fatal checks return from the function they stand
    // in and cannot be used in a constructor.
    EXPECT_FALSE(tree.Write().empty());
    testing::Bytes members;
    // Three records laid end to end make up a whole user file. The count differs from the five
    // users of the main BBS, so LastRecord tells later which file was opened: 2 for this one, 4
    // for the other.
    for (int n = 0; n < 3; ++n) {
      const UserRecord user = builder::SampleUser(n);
      members.insert(members.end(), user.image().begin(), user.image().end());
    }
    fs::create_directories(folder / "Other Set");
    folder.Write("Other Set/Members.Bbs", members);
    testing::Bytes config(config_offset::kSize, 0);
    // Runs without this file end up with scheme 2, so a 1 shows that the configuration was really
    // read.
    config[config_offset::kColourScheme] = 1;
    config[config_offset::kAlert] = 7;
    fs::create_directories(folder / "Settings");
    folder.Write("Settings/Blue.Cfg", config);
    fs::create_directories(folder / "Work/Here");
  }
  // The environment to hand to each run in this fixture. Drive D: leads to Other Set, so that
  // d:\members.bbs and the host path of Members.Bbs reach the same file.
  std::map<std::string, std::string> Drives() const {
    return {{"TEV_DRIVE_C", folder.Host("Srv/Bbs")}, {"TEV_DRIVE_D", folder.Host("Other Set")}};
  }
  testing::ScratchFolder folder;
};

// User file paths lose their .BBS extension and are otherwise kept as given, blanks and slashes
// included. The DOS path is the exception: d:\members.bbs is found without regard to case, and the
// base takes the spelling on the disk, giving d:\Members. Rows without -m start in Srv/Bbs, where
// the parameter file is found under its usual name; the others start in Work/Here and have to say
// where it is.
TEST_F(HostPaths, EveryPathOptionTakesUnixPathsAsTheyStand) {
  const std::string prm = folder.Host("Srv/Bbs/Max.Prm");
  const std::string members = folder.Host("Other Set/Members.Bbs");
  const std::string blue = folder.Host("Settings/Blue.Cfg");
  struct Case {
    // The relative rows depend on this: from Work/Here, ../.. leads back to the scratch folder
    // itself.
    std::string folder;  // the current folder, inside the scratch folder
    Arguments options;
    std::string prm, user_file_base, config;  // as start-up leaves them
    int last_record, colour_scheme;
  } cases[] = {
      {"Work/Here", {"-m", prm}, prm, "C:\\Users", "C:\\TEV.CFG", 4, 2},
      {"Work/Here",
       {"--prm", "../../Srv/Bbs/Max.Prm"},
       "../../Srv/Bbs/Max.Prm",
       "C:\\Users",
       "C:\\TEV.CFG",
       4,
       2},
      {"Srv/Bbs",
       {"-u", members},
       "MAX.PRM",
       folder.Host("Other Set/Members"),
       "C:\\TEV.CFG",
       2,
       2},
      {"Work/Here",
       {"--prm=../../Srv/Bbs/Max.Prm", "--user-file", "../../Other Set/Members"},
       "../../Srv/Bbs/Max.Prm",
       "../../Other Set/Members",
       "C:\\TEV.CFG",
       2,
       2},
      {"Srv/Bbs", {"-u", "d:\\members.bbs"}, "MAX.PRM", "d:\\Members", "C:\\TEV.CFG", 2, 2},
      {"Srv/Bbs", {"-c", blue}, "MAX.PRM", "C:\\Users", blue, 4, 1},
      {"Work/Here",
       {"-m", "../../Srv/Bbs/Max.Prm", "--config", "../../Settings/Blue.Cfg"},
       "../../Srv/Bbs/Max.Prm",
       "C:\\Users",
       "../../Settings/Blue.Cfg",
       4,
       1},
  };
  for (const Case& c : cases) {
    const std::string what = ::testing::PrintToString(c.options);
    testing::Harness h(folder.Host(c.folder), Drives());
    // A run that ended early may not have set the paths and records checked below, so the test
    // stops here and shows what the program printed.
    ASSERT_EQ(h.RunArguments(c.options), testing::kScriptFinished) << what << h.output.str();
    EXPECT_EQ(h.tev.paths.PrmPath, c.prm) << what;
    EXPECT_EQ(h.tev.paths.UserFileBase, c.user_file_base) << what;
    EXPECT_EQ(h.tev.paths.ConfigPath, c.config) << what;
    EXPECT_EQ(h.tev.rec.LastRecord, c.last_record) << what;
    EXPECT_EQ(h.tev.config.ColourScheme, static_cast<Scheme>(c.colour_scheme)) << what;
  }
}

// The binary hands its arguments over untouched: a mixed-case absolute
// parameter file is read, and the user file it is told of keeps its case,
// its slashes and its blank in the message.
TEST_F(HostPaths, TheBinaryKeepsThePathsAsGiven) {
  // No such file exists, so the run stops at the notice about it, which adds .BBS to the path. It
  // ends with 0 because no command was asked for; the same notice ends a command with 1.
  const std::string nobody = folder.Host("Other Set/Nobody");
  auto r = RunTevBinary(folder.Host("Work/Here"),
                        {"-m", folder.Host("Srv/Bbs/Max.Prm"), "-u", nobody}, Drives());
  EXPECT_EQ(r.errorlevel, 0);
  EXPECT_EQ(r.output, "\n  \"" + nobody + ".BBS\" not found!  Run 'Max -U' to create it.\n");
}

// These are mistakes that ParseOptions throws as UsageError, now seen from outside the process:
// errorlevel 4 and a single line with the program's name and a hint. The line goes to the error
// stream, so it does not end up in redirected standard output.
TEST(OptionsBinary, MistakesPrintAHintOnTheErrorStream) {
  testing::ScratchFolder folder;
  struct Case {
    Arguments options;
    std::string message;
  } cases[] = {
      {{"--frob"}, "unknown option '--frob'"},
      {{"-m"}, "option '-m' needs FILE"},
      {{"-g", "x"}, "invalid number 'x' for '--goto'"},
      {{"-a", "1"}, "option '--describe' needs NODE FILE"},
      {{"-b", "extra"}, "unexpected argument 'extra'"},
  };
  for (const Case& c : cases) {
    auto r = RunTevBinary(folder.Host(), c.options);
    EXPECT_EQ(r.errorlevel, 4) << c.message;
    EXPECT_EQ(r.standard_output, "") << c.message;
    EXPECT_EQ(r.errors, "tev: " + c.message + "; try 'tev --help'\n");
  }
}

TEST(OptionsBinary, HelpListsEveryOptionBesideItsSwitch) {
  testing::ScratchFolder folder;
  auto r = RunTevBinary(folder.Host(), {"--help"});
  EXPECT_EQ(r.errorlevel, 0);
  EXPECT_EQ(r.errors, "");
  std::vector<std::string> lines;
  std::istringstream text(r.standard_output);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Usage: tev [OPTION]...");
  // A longer line would be broken up on a terminal of the usual 80 columns.
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
  struct Row {
    std::string option, dos_switch;
  } rows[] = {{"-m, --prm FILE", "/mFILE"},
              {"-u, --user-file FILE", "/uFILE"},
              {"-c, --config FILE", "/cFILE"},
              {"-g, --goto N", "/gN"},
              {"-b, --mono", "/b"},
              {"-p, --purge", "/p"},
              {"-s, --sort KEYS", "/sKEYS"},
              {"-h, --help", "/h /? ?"},
              {"-a, --describe NODE FILE", ""},
              {"--version", ""}};
  for (const Row& row : rows) {
    // The search stops at the first line that holds the option's text, and the switch is then
    // looked for on that same line, so the two must stand side by side in the help.
    auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(row.option) != std::string::npos;
    });
    ASSERT_NE(line, lines.end()) << row.option;
    EXPECT_NE(line->find(row.dos_switch), std::string::npos) << *line;
  }
  // This switch is looked for in the whole text, as it need not share a line with its option.
  EXPECT_NE(r.standard_output.find("/aNODE FILE"), std::string::npos);

  auto version = RunTevBinary(folder.Host(), {"--version"});
  EXPECT_EQ(version.errorlevel, 0);
  EXPECT_EQ(version.output, "tev v1.00\n");
}

// The exit status --help gives for each way the program ends is the one it
// ends with: the help's paragraph is read as its rows of a status and the
// words after it.
TEST(OptionsBinary, HelpGivesTheExitStatusOfEachEnd) {
  std::map<std::string, std::string> statuses;  // the text after each status
  std::string status;
  bool in_paragraph = false;
  for (const std::string& line : HelpLines()) {
    if (line == "Exit status:") in_paragraph = true;
    if (!in_paragraph || !line.starts_with("  ")) continue;
    // A new row has its status in the third column; a blank there means the line carries on the
    // row above, and status keeps its value. For a line such as "  4  words" the next blank is at
    // index 3, so substr(2, 1) gives "4".
    if (line[2] != ' ') status = line.substr(2, line.find(' ', 2) - 2);
    // A blank is added after each piece, so that a phrase broken over two lines of the help can
    // still be found as a whole.
    statuses[status] += line.substr(line.find_first_not_of(' ', 2 + status.size())) + " ";
  }
  testing::ScratchFolder folder;
  builder::BbsTree tree;
  tree.root = folder.Host();
  tree.users.push_back(builder::SampleUser(0));
  const std::string root = tree.Write();
  testing::WriteBytes(root + "/NOT.PRM", "not a parameter file");
  testing::ScratchFolder empty;
  // A job record naming a user file that is another file now.
  testing::ScratchFolder other;
  // Copied after the user was added, so this BBS has the same user and differs only in its folder
  // until the job record is written into it.
  builder::BbsTree recorded_tree = tree;
  recorded_tree.root = other.Host();
  const std::string recorded = recorded_tree.Write();
  testing::WriteBytes(recorded + "/TEV.JOB",
                      "TEV job record\njob sorted-save\nprocess 1\nphase preparing\nreplace " +
                          recorded + "/USER.BBS " + recorded + "/USER.U$$ - 1:2:3 -\nend\n");
  // A node on line.
  testing::ScratchFolder busy;
  builder::BbsTree busy_tree = tree;
  busy_tree.root = busy.Host();
  // With node 1 on line, the save of a sort is refused and purge may not run, which is what the
  // two rows for this folder need.
  busy_tree.active_nodes = {1};
  const std::string on_line = busy_tree.Write();
  // A row gives no expected number. The errorlevel that the binary returns picks the text to
  // search, and the row's phrase must be in it, so a changed errorlevel fails here until the help
  // moves the phrase to the new status.
  struct Case {
    std::string folder;
    Arguments arguments;
    std::string said;  // the words of the help's paragraph for the end
    // Nearly all rows read the output through a pipe; kFull is for the one whose report must fail
    // to be written.
    testing::StandardOutput output = testing::StandardOutput::kPipe;
  } cases[] = {
      {empty.Host(), {}, "an unset MAXIMUS"},
      {root, {"-m", "NOT.PRM"}, "a parameter file that is not valid"},
      {root, {"-u", "NOBODY"}, "a missing user file"},
      {root, {"-m", "MISSING.PRM"}, "a missing file that MAXIMUS, -m"},
      {root, {"--version", "extra"}, "a command line that cannot be read"},
      {root,
       {"--export", "csv", "-u", "NOBODY"},
       "in an export or a command, also the three messages above"},
      {root, {"-u", "NOBODY", "list"}, "in an export or a command, also the three messages above"},
      {root, {"show", "Nobody"}, "or the USER given is not there"},
      {root, {"show", "#2"}, "or the USER given is not there"},
      {root, {"list", "--where", "level > 60000"}, "nothing matched: no user passed --where"},
      {root, {"export", "csv", "--where", "level > 60000"}, "nothing matched: no user passed"},
      {root, {"list", "--where", "level >"}, "a command line that cannot be read"},
      {root, {"list", "--frob"}, "a command line that cannot be read"},
      {root, {"--sort", "L"}, "a report that could not be written", testing::StandardOutput::kFull},
      {recorded, {"--export", "csv"}, "a job record that does not match the files"},
      {on_line, {"--sort", "L"}, "a batch sort whose save was refused"},
      {on_line, {"purge"}, "a command that may not run now (a node on line"},
      {root, {"purge", "--dry-run"}, "purge --dry-run finds nobody to"},
  };
  for (const Case& c : cases) {
    const auto r = RunTevBinary(c.folder, c.arguments, {}, {c.output, std::nullopt});
    const std::string errorlevel = std::to_string(r.errorlevel);
    // For a status that the help does not list, operator[] supplies an empty text, so the phrase
    // is not found and the check fails without an exception.
    EXPECT_NE(statuses[errorlevel].find(c.said), std::string::npos)
        << ::testing::PrintToString(c.arguments) << " ends with " << errorlevel << r.output;
  }
}

// Help is plain text also on a terminal, where the DOS usage screen is in
// colour.
TEST(Options, HelpIsPlainTextOnATerminalToo) {
  struct Case {
    Arguments arguments;
    bool coloured;
  } cases[] = {{{"--help"}, false}, {{"--version"}, false}, {{"/h"}, true}};
  for (const Case& c : cases) {
    testing::Harness h;
    std::ostringstream text;
    // true makes this output act as a terminal. A second Tev is built on it, because the harness's
    // own output gets no colour even for the usage screen.
    LineOutput terminal(text, true);
    Tev tev(h.console, h.files, terminal);
    // --help is read as an option and /h as a DOS tail. RunToErrorlevel takes both kinds and turns
    // the end of the program into a number, so one loop can cover them.
    EXPECT_EQ(RunToErrorlevel(tev, c.arguments, [] {}), 0);
    EXPECT_EQ(text.str().find('\x1b') != std::string::npos, c.coloured) << c.arguments.front();
  }
}

}  // namespace
}  // namespace tev
