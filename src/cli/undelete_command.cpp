// tev undelete USER...: deleted users made users again before a purge
// takes them out.
#include "cli/command.h"
#include "cli/user_changes.h"

namespace tev {
namespace {

constexpr std::string_view kUsage[] = {
    "tev undelete [--dry-run] [--force] USER...",
    "tev undelete [--dry-run] [--force] --where EXPR",
};

constexpr CommandOption kOptions[] = {kWhereOption, kDryRunOption, kForceOption};

constexpr std::string_view kNotes[] = {
    "A deleted user becomes a normal user again; a user who is not deleted (a",
    "permanent one too) stays as he is.",
};

// Returning nullopt with the change untouched is how a normal or permanent user is passed over: no
// error, and the run goes on to the next one.
std::optional<EditError> Undelete(UserChange& change, const FieldContext& context) {
  if (change.record.recordState() != kStateDeleted) return std::nullopt;
  return SetState(change, context, "normal");
}

CommandWork ReadUndelete(const CommandArguments& arguments) {
  // Throws on a bad mix of USER arguments and --where, so the edit below is attached to a valid
  // choice.
  ChangeRun run = UsersRun(arguments, arguments.operands());
  run.edit = Undelete;
  // Captured by value: the run must outlive this function.
  return [run](Tev& tev) { return RunChange(tev, run); };
}

}  // namespace

extern const CommandRow kUndeleteCommand{
    "undelete", ReadUndelete, "make deleted users users again", kUsage, kOptions, kNotes,
};

}  // namespace tev
