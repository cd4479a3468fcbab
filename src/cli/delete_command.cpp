// tev delete USER...: users marked deleted, as D on the record screen marks
// them, for the next purge to take out.
#include "cli/command.h"
#include "cli/user_changes.h"
#include "userfile/deletion.h"

namespace tev {
namespace {

constexpr std::string_view kUsage[] = {
    "tev delete [--dry-run] [--force] USER...",
    "tev delete [--dry-run] [--force] --where EXPR",
};

constexpr CommandOption kOptions[] = {kWhereOption, kDryRunOption, kForceOption};

constexpr std::string_view kNotes[] = {
    "A deleted user stays in the user file until the next purge takes him out",
    "(into USER.PRG, from where restore mode brings him back); until then",
    "tev undelete makes him a user again. The Sysop's record and permanent ones",
    "are not deleted: a run that takes one changes nobody (status 2).",
};

// Only prepares the run; users change when the returned work is called.
CommandWork ReadDelete(const CommandArguments& arguments) {
  ChangeRun run = UsersRun(arguments, arguments.operands());
  run.afterword = "; the next purge takes deleted users out of the user file";
  // The work owns a copy of the run, and is mutable because the edit is put into that copy once
  // the BBS's settings are at hand.
  return [run](Tev& tev) mutable {
    const std::uint16_t sysop_level = tev.bbs.SysopLevel;
    run.edit = [sysop_level](UserChange& change,
                             const FieldContext& context) -> std::optional<EditError> {
      // Comes before the refusal check, so a user already deleted is left as he is and cannot make
      // the run fail.
      if (change.record.recordState() == kStateDeleted) return std::nullopt;
      if (const auto refusal = DeleteRefusal(change.record.view(), sysop_level)) {
        // A refusal is returned as an error with its reason, without touching the record.
        return EditError{EditOutcome::kRefused, std::string(*refusal)};
      }
      return SetState(change, context, "deleted");
    };
    return RunChange(tev, run);
  };
}

}  // namespace

// A const at namespace scope is private to its file by default; extern lets the command table link
// to it.
extern const CommandRow kDeleteCommand{
    "delete", ReadDelete, "mark users deleted, for the next purge", kUsage, kOptions, kNotes,
};

}  // namespace tev
