// The shared parser of the commands' options: long options with their
// values in either spelling, letters, switches, operands in any order, and
// each mistake named with the hint to the command's help.
#include <gtest/gtest.h>

#include "cli/command.h"
#include "cli/command_table.h"
#include "platform/failure.h"

namespace tev {
namespace {

// The rows cover the shapes the parser has to tell apart: a long option with no letter (0),
// options that take a value, and switches, whose value name is empty. The value name is also what
// a message such as "needs EXPR" and the help's column print.
constexpr CommandOption kOptions[] = {
    {0, "where", "EXPR", "the filter"},
    {'o', "output", "FILE", "the file"},
    {'n', "dry-run", "", "change nothing"},
    {'f', "force", "", "also users on line"},
};
constexpr std::string_view kUsage[] = {"tev try [--where EXPR] [-o FILE] USER..."};

// This fills the row's reader slot. The tests below build CommandArguments from the row themselves
// and do not call it.
CommandWork ReadNothing(const CommandArguments&) {
  return [](Tev&) { return ExitStatus::kDone; };
}

constexpr CommandRow kTry{"try", ReadNothing, "a command to read", kUsage, kOptions, {}};

// The options read as "name=value" in order, then the operands.
std::vector<std::string> Read(const std::vector<std::string>& arguments) {
  // Mistakes and requests for help leave this constructor as exceptions, so the code below it sees
  // only arguments that were accepted.
  const CommandArguments read(kTry, arguments);
  std::vector<std::string> seen;
  // Options are asked for in this fixed order, not the order typed, so the expected lists follow
  // it: "-no x" gives "output=x" before "dry-run=". Has guards the dereference of Value, and a
  // switch that was given has an empty value.
  for (std::string_view name : {"where", "output", "dry-run", "force"}) {
    if (read.Has(name)) seen.push_back(std::string(name) + "=" + *read.Value(name));
  }
  for (const std::string& operand : read.operands()) seen.push_back(operand);
  return seen;
}

// In a word of letters a switch lets the reading go on, and a letter with a value takes the rest
// of the word or else the next argument. So "-oout.csv" gives "out.csv", while in "-no x" the n is
// a switch and the o, last in its word, takes "x".
TEST(CommandArguments, OptionsAndOperandsInAnyOrder) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> seen;
  } cases[] = {
      {{}, {}},
      {{"Ada"}, {"Ada"}},
      {{"--where", "level < 20", "Ada"}, {"where=level < 20", "Ada"}},
      {{"Ada", "--where=level < 20", "Bob"}, {"where=level < 20", "Ada", "Bob"}},
      {{"--where="}, {"where="}},
      {{"--where", "-level"}, {"where=-level"}},  // a value may start with "-"
      {{"--where", "--help"}, {"where=--help"}},
      {{"--where", "a", "--where", "b"}, {"where=b"}},  // the last one holds
      {{"-o", "out.csv"}, {"output=out.csv"}},
      {{"-oout.csv"}, {"output=out.csv"}},
      {{"--output", "out.csv"}, {"output=out.csv"}},
      {{"-n", "-f"}, {"dry-run=", "force="}},
      {{"-nf"}, {"dry-run=", "force="}},
      {{"-no", "x"}, {"output=x", "dry-run="}},
      {{"--dry-run", "#3"}, {"dry-run=", "#3"}},
      {{"-", "Ada"}, {"-", "Ada"}},
      {{"--", "--where", "-o"}, {"--where", "-o"}},  // operands after "--"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.arguments), c.seen) << ::testing::PrintToString(c.arguments);
  }
}

// The message names only the part at fault: "-nx" is reported as '-x' because n is known, and
// "--frob=1" without its value.
TEST(CommandArguments, MistakesNameWhatWasTyped) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--frob"}, "unknown option '--frob'"},
      {{"--frob=1"}, "unknown option '--frob'"},
      {{"--wher", "x"}, "unknown option '--wher'"},  // no abbreviations
      {{"-x"}, "unknown option '-x'"},
      {{"-nx"}, "unknown option '-x'"},
      {{"--where"}, "option '--where' needs EXPR"},
      {{"Ada", "-o"}, "option '-o' needs FILE"},
      {{"--dry-run=yes"}, "option '--dry-run' takes no argument"},
  };
  for (const Case& c : cases) {
    try {
      // Constructing is the whole test. The next line is reached only when the parser accepted the
      // mistake.
      CommandArguments read(kTry, c.arguments);
      ADD_FAILURE() << c.message;
    } catch (const UsageError& error) {
      EXPECT_EQ(UsageErrorLine(error), "tev: " + c.message + "; try 'tev try --help'");
    }
  }
}

// Every command has --help and -h; the help comes from the row.
TEST(CommandArguments, HelpEndsWithTheCommandsUsage) {
  // Help is found behind an operand and behind an option that already has its value. Directly
  // after "--where" it would be that option's value, as the first test shows.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--help"}, {"Ada", "-h"}, {"--where", "x", "-h"}}) {
    try {
      CommandArguments read(kTry, arguments);
      ADD_FAILURE() << arguments.front();
    } catch (const ProgramEnd& end) {
      // Asking for help is a normal end, so it arrives as ProgramEnd with errorlevel 0 and not as
      // a UsageError.
      EXPECT_EQ(end.errorlevel, 0);
      EXPECT_EQ(end.lines, CommandHelpLines(kTry));
    }
  }
  // A mistake before the help is reported first.
  EXPECT_THROW(CommandArguments(kTry, {"--frob=1", "--help"}), UsageError);
  // The -h line is not in kOptions, so CommandHelpLines adds it. An option without a letter is
  // indented to keep the long names in one column.
  EXPECT_EQ(CommandHelpLines(kTry), (std::vector<std::string>{
                                        "Usage: tev try [--where EXPR] [-o FILE] USER...",
                                        "a command to read",
                                        "",
                                        "Options:",
                                        "      --where EXPR        the filter",
                                        "  -o, --output FILE       the file",
                                        "  -n, --dry-run           change nothing",
                                        "  -f, --force             also users on line",
                                        "  -h, --help              this help",
                                    }));
}

}  // namespace
}  // namespace tev
