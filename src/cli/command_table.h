#pragma once
// The table of the commands of the Unix form, and the reading of a
// command's arguments into its work.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"

namespace tev {

// Every command, in the order the help lists them.
std::span<const CommandRow* const> Commands();
// The command of the word (exact, lower case); nullptr for none.
const CommandRow* FindCommand(std::string_view word);

// A command read from its arguments, ready to run.
struct ChosenCommand {
  const CommandRow* row = nullptr;
  CommandWork work;

  explicit operator bool() const { return row != nullptr; }
  // The same command, whatever its arguments: as much as the runs that two
  // command lines choose can be compared by.
  bool operator==(const ChosenCommand& other) const { return row == other.row; }
};

// Reads the arguments after the command word; throws UsageError.
ChosenCommand ReadCommand(const CommandRow& row, const std::vector<std::string>& arguments);

// "tev WORD --help": the synopsis, the summary, the options and the notes.
std::vector<std::string> CommandHelpLines(const CommandRow& row);
// The commands' lines of "tev --help": each word and its summary.
std::vector<std::string> CommandSummaryLines();

}  // namespace tev
