#pragma once
// A command of the Unix form, `tev [OPTION]... WORD [ARGUMENT]...`: one row
// of data (its word, the function that reads its arguments, its summary,
// usage and options), defined in the command's own file and named in the
// table of cli/command_table.cpp. The help, the shared parser of the
// options and the run all read the same row.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/exit_status.h"
#include "cli/usage_error.h"
#include "state/tev.h"

namespace tev {

// An option of a command: "--name VALUE" or "--name=VALUE", and "-x VALUE"
// or "-xVALUE" where it has a letter. A switch takes no value.
struct CommandOption {
  char letter;             // 0 for none
  std::string_view name;   // without its dashes
  std::string_view value;  // the value's name in the usage ("EXPR"); empty for a switch
  std::string_view help;   // lines split at '\n'
};

struct CommandRow;

// The arguments after the command word, read against the command's
// options. Options and operands may come in any order; "--" ends the
// options, and "-" alone is an operand.
class CommandArguments {
 public:
  // Throws UsageError for an unknown option, a missing value or a value
  // given to a switch; "--help" or "-h" ends the program with the
  // command's help and status 0.
  CommandArguments(const CommandRow& row, const std::vector<std::string>& arguments);

  const CommandRow& row() const { return *row_; }
  bool Has(std::string_view name) const;
  // The value of the last option of the name, if one was given.
  std::optional<std::string> Value(std::string_view name) const;
  const std::vector<std::string>& operands() const { return operands_; }

  // A mistake in the command's arguments, whose hint names its help.
  UsageError Mistake(std::string message) const;

 private:
  const CommandOption* Long(std::string_view argument) const;
  const CommandOption* Letter(char letter) const;
  // Reads the option at arguments[at] and returns the index of the next
  // argument to read.
  std::size_t ReadLong(const std::vector<std::string>& arguments, std::size_t at);
  std::size_t ReadLetters(const std::vector<std::string>& arguments, std::size_t at);

  const CommandRow* row_;
  std::vector<std::pair<std::string_view, std::string>> options_;  // name, value; in order
  std::vector<std::string> operands_;
};

// What a command does once start-up has read the BBS (as for --export: the
// parameter file, the user file counted, an interrupted job settled): its
// exit status. Results go to standard output (tev.out.Data); messages go to
// standard error, where tev.out sends them for every command.
using CommandWork = std::function<ExitStatus(Tev&)>;

// Where start-up hands a command its work: once the users are counted, or
// as soon as the system folder is known and an interrupted job settled, as
// the description run of --describe needs no more of the BBS.
enum class CommandStart { kUsersCounted, kSystemFolderKnown };

struct CommandRow {
  std::string_view word;
  // Reads the arguments, before start-up looks at a file, and returns the
  // work; a mistake throws (CommandArguments::Mistake).
  CommandWork (*read)(const CommandArguments&);
  std::string_view summary;                 // one line, for "tev --help"
  std::span<const std::string_view> usage;  // the synopsis, "tev WORD ..." a line each
  std::span<const CommandOption> options;   // --help and -h are every command's
  std::span<const std::string_view> notes;  // the help's lines after the options
  bool listsFields = false;  // whether the help ends with every named field and what it holds
  CommandStart start = CommandStart::kUsersCounted;
  // Whether a word with one leading "-" is an operand (the "-C" of keys to
  // take away) rather than options of a letter, which the command then has
  // none of; "-h" is the help all the same.
  bool dashOperands = false;
};

}  // namespace tev
