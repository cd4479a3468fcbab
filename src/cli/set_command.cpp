// tev set USER... FIELD=VALUE...: fields of chosen users set the node-safe
// way, as the record screen's write-back stores them.
#include <algorithm>

#include "cli/command.h"
#include "cli/user_changes.h"

namespace tev {
namespace {

constexpr std::string_view kUsage[] = {
    "tev set [--dry-run] [--force] USER... FIELD=VALUE...",
    "tev set [--dry-run] [--force] --where EXPR FIELD=VALUE...",
};

constexpr CommandOption kOptions[] = {kWhereOption, kDryRunOption, kForceOption};

constexpr std::string_view kNotes[] = {
    "USER is #N, the user of record N (counted from 1), or a name or alias,",
    "exactly but for the case of letters; the first argument holding \"=\" starts",
    "the fields. Each value is checked as the record screen's editor checks it.",
    "A bad value (status 4), a name or alias another user has, or a user on line",
    "unless --force (status 2) changes nobody. Each field changed prints",
    "\"#N name: field old -> new\"; a node's write to another field of the same",
    "user meanwhile stays.",
};

// Splits the operands at the first one holding "=": `smith city=Rome level=20` gives the user
// "smith" and two assignments, kept in the order given.
CommandWork ReadSet(const CommandArguments& arguments) {
  const std::vector<std::string>& operands = arguments.operands();
  // A user whose name holds "=" can't be given by name here, as the name would be taken for the
  // first field; "#N" reaches him.
  const auto first = std::ranges::find_if(
      operands, [](const std::string& operand) { return operand.find('=') != std::string::npos; });
  if (first == operands.end()) throw arguments.Mistake("no FIELD=VALUE given");
  ChangeRun run = UsersRun(arguments, {operands.begin(), first});
  std::vector<FieldAssignment> assignments;
  for (auto word = first; word != operands.end(); ++word) {
    // Users can't follow fields: a later operand without "=" is refused, so a value with blanks
    // must be quoted to stay one operand.
    if (word->find('=') == std::string::npos) {
      throw arguments.Mistake("'" + *word + "' is no FIELD=VALUE");
    }
    assignments.push_back(AssignmentOf(arguments, *word));
  }
  // Must be asked before the next line, which moves the assignments away and leaves nothing to
  // rely on in the vector.
  run.readsDescriptions = SetsDescription(assignments);
  run.edit = AssignFields(std::move(assignments));
  // The run is captured as a copy, edit and assignments with it, because the locals are gone when
  // the work is called.
  return [run](Tev& tev) { return RunChange(tev, run); };
}

}  // namespace

extern const CommandRow kSetCommand{
    "set", ReadSet, "set fields of users", kUsage, kOptions, kNotes, true,
};

}  // namespace tev
