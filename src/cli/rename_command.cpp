// tev rename USER NEWNAME: a user's name changed, with the name index's
// entry, as the record screen's editor changes it.
#include "cli/command.h"
#include "cli/user_changes.h"

namespace tev {
namespace {

constexpr std::string_view kUsage[] = {"tev rename [--force] USER NEWNAME"};

constexpr CommandOption kOptions[] = {kForceOption};

constexpr std::string_view kNotes[] = {
    "Refused (status 2) when another user has NEWNAME as name or alias, case",
    "ignored. The BBS's name index USER.IDX gets the user's new entry first.",
};

CommandWork ReadRename(const CommandArguments& arguments) {
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.size() < 2) throw arguments.Mistake("rename takes USER and NEWNAME");
  if (operands.size() > 2) throw arguments.Mistake("unexpected argument '" + operands[2] + "'");
  ChangeRun run = UsersRun(arguments, {operands[0]});
  const FieldAssignment name = AssignmentOf(arguments, "name=" + operands[1]);
  run.edit = AssignFields({name});
  return [run](Tev& tev) { return RunChange(tev, run); };
}

}  // namespace

extern const CommandRow kRenameCommand{
    "rename", ReadRename, "give a user another name", kUsage, kOptions, kNotes,
};

}  // namespace tev
