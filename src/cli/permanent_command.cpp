// tev permanent USER...: users that no purge takes out, as P on the record
// screen makes them.
#include "cli/command.h"
#include "cli/user_changes.h"

namespace tev {
namespace {

constexpr std::string_view kUsage[] = {
    "tev permanent [--dry-run] [--force] USER...",
    "tev permanent [--dry-run] [--force] --where EXPR",
};

constexpr CommandOption kOptions[] = {kWhereOption, kDryRunOption, kForceOption};

constexpr std::string_view kNotes[] = {
    "A permanent user is never purged, for inactivity or otherwise, and never",
    "deleted; a deleted user becomes permanent too. tev set USER state=normal",
    "makes him a normal user again.",
};

// Has the parameters and the result ChangeRun's edit is called with, so it can be assigned as it
// is; an error of SetState goes back to the run unchanged.
std::optional<EditError> MakePermanent(UserChange& change, const FieldContext& context) {
  return SetState(change, context, "permanent");
}

CommandWork ReadPermanent(const CommandArguments& arguments) {
  // Every operand is a user here, with no words to split off. With --where alone the list is
  // empty, and UsersRun gets it that way along with the arguments.
  ChangeRun run = UsersRun(arguments, arguments.operands());
  run.edit = MakePermanent;
  return [run](Tev& tev) { return RunChange(tev, run); };
}

}  // namespace

extern const CommandRow kPermanentCommand{
    "permanent", ReadPermanent, "make users permanent: no purge takes them out",
    kUsage,      kOptions,      kNotes,
};

}  // namespace tev
