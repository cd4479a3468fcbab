#pragma once
// What the commands that change users share: the users chosen by USER
// arguments or by --where, the change run the node-safe way
// (maintenance/user_edits.h), a line on standard output for every field it
// changes ("#7 Ann Smith: level 20 → 10"), a summary line unless -q, and
// the exit status of its outcome: 0 done, 1 a failure, 2 refused (a user on
// line, a name taken), 3 no user chosen, 4 a bad value or a filter that
// cannot be read.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/command.h"
#include "cli/field_context.h"
#include "maintenance/user_edits.h"

namespace tev {

// The options of the commands that change users.
inline constexpr CommandOption kWhereOption{0, "where", "EXPR",
                                            "the users the filter takes (tev list --help), "
                                            "instead of USER arguments"};
inline constexpr CommandOption kDryRunOption{'n', "dry-run", "",
                                             "print what would change, and write nothing"};
inline constexpr CommandOption kForceOption{
    0, "force", "",
    "change users on line too (the BBS rewrites a caller's record at logoff, over the change)"};

// The users a change takes: those the USER arguments name, or those the
// filter takes.
struct ChangeChoice {
  std::vector<std::string> users;    // UTF-8, as typed
  std::optional<std::string> where;  // UTF-8, as typed
};

struct ChangeRun {
  ChangeChoice choice;
  UserEdit edit;
  bool dryRun = false;
  bool force = false;
  bool readsDescriptions = false;  // the edit sets a description line
  // Said after the summary of a run that changed users (delete: when the
  // purge takes them out).
  std::string_view afterword = {};
};

// The users given, or --where and none: one of the two. A mistake throws.
ChangeChoice ChoiceOf(const CommandArguments& arguments, std::vector<std::string> users);

// The run of a change of the users given (or --where), with --dry-run and
// --force as given; its edit is the caller's to set.
ChangeRun UsersRun(const CommandArguments& arguments, std::vector<std::string> users);

// FIELD=VALUE (UTF-8) as the change sets it: a field that can be set, and
// its value in CP437. A mistake throws.
FieldAssignment AssignmentOf(const CommandArguments& arguments, std::string_view word);

// Sets the record state through its named field ("normal", "deleted",
// "permanent").
std::optional<EditError> SetState(UserChange& change, const FieldContext& context,
                                  std::string_view state);

// Whether any of the assignments sets a description line.
bool SetsDescription(std::span<const FieldAssignment> assignments);

// The one user the USER argument names, or the status to end with (the
// message told on the error stream).
std::variant<std::int32_t, ExitStatus> OneUser(Tev& tev, std::string_view user);

// Runs the change and writes its lines and its summary.
ExitStatus RunChange(Tev& tev, const ChangeRun& run);

}  // namespace tev
