/*
 * Sorts a command's arguments into options and operands in one pass, done by the constructor; the
 * lookups afterwards only read the result. ReadLong and ReadLetters take the index of their
 * argument and return the index of the next unread one, which is how an option swallows the
 * argument after it as its value. A mistake leaves as a thrown UsageError, so nobody gets a
 * half-read object.
 */
#include "cli/command.h"
#include "cli/command_table.h"
#include "platform/failure.h"

namespace tev {

// Only the row's address is kept, so the row must outlive this object.
CommandArguments::CommandArguments(const CommandRow& row, const std::vector<std::string>& arguments)
    : row_(&row) {
  std::size_t at = 0;
  while (at < arguments.size()) {
    const std::string& argument = arguments[at];
    // The "--" itself is dropped and all behind it are operands: "-- -x" gives the operand "-x".
    if (argument == "--") {
      operands_.insert(operands_.end(), arguments.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                       arguments.end());
      break;
    }
    // Help wins only once the loop reaches it: a mistake further left is thrown first, and
    // "--help" standing where an option's value belongs is that value.
    if (argument == "--help" || argument == "-h") EndProgram(0, CommandHelpLines(row));
    if (argument.starts_with("--")) {
      at = ReadLong(arguments, at);
    } else if (argument.starts_with('-') && argument.size() > 1 && !row.dashOperands) {
      at = ReadLetters(arguments, at);
    } else {
      operands_.push_back(argument);
      ++at;
    }
  }
}

bool CommandArguments::Has(std::string_view name) const {
  for (const auto& [given, value] : options_) {
    if (given == name) return true;
  }
  return false;
}

// The last one given wins: "--where A --where B" gives B. A switch that was given yields an empty
// string, not nothing.
std::optional<std::string> CommandArguments::Value(std::string_view name) const {
  std::optional<std::string> last;
  for (const auto& [given, value] : options_) {
    if (given == name) last = value;
  }
  return last;
}

UsageError CommandArguments::Mistake(std::string message) const {
  return {std::move(message), "tev " + std::string(row_->word) + " --help"};
}

const CommandOption* CommandArguments::Long(std::string_view name) const {
  for (const CommandOption& option : row_->options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

const CommandOption* CommandArguments::Letter(char letter) const {
  for (const CommandOption& option : row_->options) {
    // A letter of 0 marks an option with a long name only.
    if (option.letter != 0 && option.letter == letter) return &option;
  }
  return nullptr;
}

std::size_t CommandArguments::ReadLong(const std::vector<std::string>& arguments, std::size_t at) {
  const std::string& argument = arguments[at];
  const std::size_t equals = argument.find('=');
  // Without a '=' the position is npos and substr takes the whole argument, so the mistakes name
  // "--where" either way.
  const std::string typed = argument.substr(0, equals);
  const CommandOption* option = Long(std::string_view(typed).substr(2));
  if (option == nullptr) throw Mistake("unknown option '" + typed + "'");
  if (option->value.empty()) {
    if (equals != std::string::npos) throw Mistake("option '" + typed + "' takes no argument");
    options_.emplace_back(option->name, "");
    return at + 1;
  }
  if (equals != std::string::npos) {
    // Only the first '=' splits: "--where=a=b" gives "a=b", and "--where=" gives an empty value
    // that still counts as given.
    options_.emplace_back(option->name, argument.substr(equals + 1));
    return at + 1;
  }
  if (at + 1 >= arguments.size()) {
    throw Mistake("option '" + typed + "' needs " + std::string(option->value));
  }
  options_.emplace_back(option->name, arguments[at + 1]);
  return at + 2;
}

// Letters of switches may be grouped ("-ab"); a letter that takes a value
// takes the rest of the argument, or else the next one.
std::size_t CommandArguments::ReadLetters(const std::vector<std::string>& arguments,
                                          std::size_t at) {
  const std::string& argument = arguments[at];
  for (std::size_t i = 1; i < argument.size(); ++i) {
    const std::string typed = std::string("-") + argument[i];
    const CommandOption* option = Letter(argument[i]);
    if (option == nullptr) throw Mistake("unknown option '" + typed + "'");
    if (option->value.empty()) {
      options_.emplace_back(option->name, "");
      continue;
    }
    if (i + 1 < argument.size()) {
      // No '=' is looked for here: "-oFILE" gives "FILE", but "-o=FILE" gives "=FILE".
      options_.emplace_back(option->name, argument.substr(i + 1));
      return at + 1;
    }
    if (at + 1 >= arguments.size()) {
      throw Mistake("option '" + typed + "' needs " + std::string(option->value));
    }
    options_.emplace_back(option->name, arguments[at + 1]);
    return at + 2;
  }
  return at + 1;
}

}  // namespace tev
