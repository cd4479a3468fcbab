/*
 * Keeps the one list of commands that the lookup by word and the help both walk, so the two cannot
 * disagree. ReadCommand takes a row, such as FindCommand returns, sorts the arguments by its
 * options and lets the row's own reader turn them into work. The help texts come from the same
 * rows and are returned as lines, not printed.
 */
#include "cli/command_table.h"

#include <algorithm>

#include "platform/text.h"
#include "userfile/user_fields.h"

namespace tev {

// The rows, each defined in its command's own file.
extern const CommandRow kListCommand;
extern const CommandRow kShowCommand;
extern const CommandRow kExportCommand;
extern const CommandRow kPurgeCommand;
extern const CommandRow kSortCommand;
extern const CommandRow kDescribeCommand;
extern const CommandRow kSetCommand;
extern const CommandRow kKeysCommand;
extern const CommandRow kDeleteCommand;
extern const CommandRow kUndeleteCommand;
extern const CommandRow kPermanentCommand;
extern const CommandRow kRenameCommand;
extern const CommandRow kPasswdCommand;
extern const CommandRow kAddCommand;
extern const CommandRow kImportCommand;

namespace {

// A row declared above but not entered here is neither found by its word nor listed in the help.
// The order is that of the help.
constexpr const CommandRow* kCommands[] = {
    &kListCommand,
    &kShowCommand,
    &kExportCommand,
    // The jobs of --purge, --sort and --describe.
    &kPurgeCommand,
    &kSortCommand,
    &kDescribeCommand,
    // Those that change users.
    &kSetCommand,
    &kKeysCommand,
    &kDeleteCommand,
    &kUndeleteCommand,
    &kPermanentCommand,
    &kRenameCommand,
    &kPasswdCommand,
    &kAddCommand,
    &kImportCommand,
};

// The help's columns: the option, then what it does.
constexpr std::size_t kOptionHelpColumn = 26;
constexpr std::size_t kWordHelpColumn = 12;
constexpr std::size_t kHelpWidth = 80;

// The help's lines of the text behind the first line's start, the others
// indented to the column: the text's lines, split at '\n', and each broken
// at blanks where it would run past the help's width.
void AddLines(std::vector<std::string>& lines, std::string first, std::string_view text,
              std::size_t column) {
  // A name that reaches the column gets a line of its own, and the text then starts on the next
  // line, at the column.
  if (first.size() >= column) {
    lines.push_back(std::move(first));
    first.clear();
  }
  std::string start = FitText(first, column);
  // For the options' column this is 80 - 26 = 54 characters, for the command words' 80 - 12 = 68.
  const std::size_t room = kHelpWidth - column;
  for (;;) {
    std::size_t cut = text.find('\n');
    // A missing '\n' is npos, so the smaller of the two is the length of the line still to be
    // placed.
    if (std::min(cut, text.size()) > room) {
      // The blank may stand at the room's end itself, as it is not printed. With no blank so far
      // the line is left whole and runs past the width.
      const std::size_t blank = text.rfind(' ', room);
      cut = blank == std::string_view::npos ? cut : blank;
    }
    lines.push_back(start + std::string(text.substr(0, cut)));
    if (cut == std::string_view::npos) break;
    // The one character cut at, blank or '\n', is dropped, so the text shrinks on each round and
    // the loop ends.
    text.remove_prefix(cut + 1);
    start = std::string(column, ' ');
  }
}

std::string OptionName(const CommandOption& option) {
  // Both starts are eight characters wide, so the long names line up whether or not there is a
  // letter.
  std::string name = option.letter != 0 ? std::string("  -") + option.letter + ", --" : "      --";
  name += option.name;
  if (!option.value.empty()) name += " " + std::string(option.value);
  return name;
}

}  // namespace

std::span<const CommandRow* const> Commands() {
  return kCommands;
}

const CommandRow* FindCommand(std::string_view word) {
  for (const CommandRow* row : kCommands) {
    if (row->word == word) return row;
  }
  return nullptr;
}

ChosenCommand ReadCommand(const CommandRow& row, const std::vector<std::string>& arguments) {
  // The read arguments die when this returns: the work must hold copies of what it needs from
  // them.
  const CommandArguments read(row, arguments);
  return {&row, row.read(read)};
}

std::vector<std::string> CommandHelpLines(const CommandRow& row) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < row.usage.size(); ++i) {
    // Both prefixes are seven characters, so the synopses line up.
    lines.push_back((i == 0 ? "Usage: " : "   or: ") + std::string(row.usage[i]));
  }
  lines.push_back(std::string(row.summary));
  lines.emplace_back();
  lines.emplace_back("Options:");
  for (const CommandOption& option : row.options) {
    AddLines(lines, OptionName(option), option.help, kOptionHelpColumn);
  }
  // Added by hand, as CommandArguments answers these two itself before it looks into the row's
  // options.
  AddLines(lines, "  -h, --help", "this help", kOptionHelpColumn);
  if (!row.notes.empty()) lines.emplace_back();
  for (std::string_view note : row.notes) lines.emplace_back(note);
  if (!row.listsFields) return lines;
  lines.emplace_back();
  lines.emplace_back("Fields:");
  for (const NamedField& field : NamedFields()) {
    AddLines(lines, "  " + std::string(field.name), field.help, kOptionHelpColumn);
  }
  return lines;
}

std::vector<std::string> CommandSummaryLines() {
  std::vector<std::string> lines;
  for (const CommandRow* row : kCommands) {
    AddLines(lines, "  " + std::string(row->word), row->summary, kWordHelpColumn);
  }
  return lines;
}

}  // namespace tev
