/*
 * Turns the command line of a user-changing command into a run and carries it out. ChoiceOf and
 * UsersRun read the arguments and throw on mistakes; the command then adds its edit, and RunChange
 * does the rest. It resolves the choice to record numbers or to a filter predicate, hands both
 * choice and edit to EditUsers, and turns the report into messages, a summary and an exit status.
 * One field context serves the filter and the edit, so descriptions that either needs are read
 * into it before EditUsers starts.
 */
#include "cli/user_changes.h"

#include <memory>

#include "cli/change_output.h"
#include "cli/command_filter.h"
#include "cli/result_output.h"
#include "cli/user_lookup.h"
#include "platform/cp437.h"

namespace tev {
namespace {

std::string Users(std::int64_t count) {
  return std::to_string(count) + (count == 1 ? " user" : " users");
}

// The users the choice names, or the status to end with.
std::variant<UserChoice, ExitStatus> Chosen(Tev& tev, const ChangeChoice& choice,
                                            RunFieldContext& fields) {
  UserChoice chosen;
  if (!choice.where) {
    // The first USER that does not resolve to one record ends the loop, and with it the command,
    // before anything is edited.
    for (const std::string& user : choice.users) {
      const std::variant<std::int32_t, ExitStatus> record = OneUser(tev, user);
      if (const ExitStatus* status = std::get_if<ExitStatus>(&record)) return *status;
      chosen.records.push_back(std::get<std::int32_t>(record));
    }
    return chosen;
  }
  std::optional<UserFilter> parsed = CommandFilter(tev, *choice.where, fields.context());
  if (!parsed) return ExitStatus::kUsage;
  // The predicate outlives this function and may be copied with the request, so the filter is held
  // by a shared pointer that the copies have in common.
  auto filter = std::make_shared<const UserFilter>(std::move(*parsed));
  // Must come before the predicate is first called, as a filter on a description finds its text in
  // the context.
  if (filter->NeedsDescription()) fields.ReadDescriptions();
  chosen.matches = [filter](RecordView user, const FieldContext& context) {
    return filter->Matches(user, context);
  };
  return chosen;
}

// The summary and the status of the run's outcome; refusals and failures
// on the error stream.
ExitStatus Ended(Tev& tev, const ChangeRun& run, const EditReport& report, ChangeOutput& output) {
  switch (report.outcome) {
    case EditOutcome::kDone:
      if (tev.out.Quiet()) return ExitStatus::kDone;
      // A dry run shares the outcome kDone with a real one, so the wording has to tell them apart;
      // the afterword is left out because nothing was written.
      if (run.dryRun) {
        output.Line(Users(report.changed) + " would change (dry run)");
      } else {
        output.Line(Users(report.changed) + " changed" +
                    (report.changed > 0 ? std::string(run.afterword) : ""));
      }
      return ExitStatus::kDone;
    case EditOutcome::kNothingMatched:
      tev.out.ComplainUtf8("tev: the filter takes no user");
      return ExitStatus::kNothingMatched;
    default:
      return StoppedRun(tev, report.outcome, report.message, "nothing changed");
  }
}

}  // namespace

ChangeChoice ChoiceOf(const CommandArguments& arguments, std::vector<std::string> users) {
  ChangeChoice choice{std::move(users), arguments.Value("where")};
  // Together with the check below this leaves one source of users filled, which is what lets
  // Chosen branch on where alone.
  if (choice.where && !choice.users.empty()) {
    throw arguments.Mistake("give USER arguments or --where, not both");
  }
  if (!choice.where && choice.users.empty()) throw arguments.Mistake("no USER given");
  return choice;
}

ChangeRun UsersRun(const CommandArguments& arguments, std::vector<std::string> users) {
  ChangeRun run;
  run.choice = ChoiceOf(arguments, std::move(users));
  run.dryRun = arguments.Has("dry-run");
  run.force = arguments.Has("force");
  return run;
}

FieldAssignment AssignmentOf(const CommandArguments& arguments, std::string_view word) {
  // The first '=' splits the word, so a value may hold more of them: "city=a=b" sets city to
  // "a=b".
  const std::size_t equals = word.find('=');
  const std::string name(word.substr(0, equals));
  const NamedField* field = FindField(name);
  if (field == nullptr) throw arguments.Mistake("unknown field '" + name + "'");
  if (!field->Settable()) throw arguments.Mistake("the field '" + name + "' cannot be set");
  const std::optional<std::string> value = Utf8ToCp437(word.substr(equals + 1));
  if (!value) {
    throw arguments.Mistake("the value of " + name + " holds a character code page 437 lacks");
  }
  return {field, *value};
}

std::optional<EditError> SetState(UserChange& change, const FieldContext& context,
                                  std::string_view state) {
  // FindField's result is dereferenced unchecked, so the field table must keep an entry called
  // "state".
  if (std::optional<FieldError> bad = SetField(*FindField("state"), state, change, context)) {
    return EditError{EditOutcome::kBadValue, std::move(bad->message)};
  }
  return std::nullopt;
}

bool SetsDescription(std::span<const FieldAssignment> assignments) {
  for (const FieldAssignment& a : assignments) {
    if (a.field->needsDescription) return true;
  }
  return false;
}

// Narrows TheUserNamed to the record number; a failure has already been reported there, so callers
// just pass the status on.
std::variant<std::int32_t, ExitStatus> OneUser(Tev& tev, std::string_view user) {
  std::variant<NamedUser, ExitStatus> found = TheUserNamed(tev, user);
  if (const ExitStatus* status = std::get_if<ExitStatus>(&found)) return *status;
  return std::get<NamedUser>(found).record;
}

ExitStatus RunChange(Tev& tev, const ChangeRun& run) {
  RunFieldContext fields(tev);
  std::variant<UserChoice, ExitStatus> chosen = Chosen(tev, run.choice, fields);
  if (const ExitStatus* status = std::get_if<ExitStatus>(&chosen)) return *status;
  // The filter may not need descriptions while the edit does, so the run asks for them separately.
  if (run.readsDescriptions) fields.ReadDescriptions();
  EditRequest request;
  request.users = std::move(std::get<UserChoice>(chosen));
  request.edit = run.edit;
  request.dryRun = run.dryRun;
  request.force = run.force;
  ChangeOutput output(tev);
  // Holds output by reference, which is why output is declared before the edit runs and lives to
  // the end of the function.
  request.changed = [&output](std::span<const FieldChangeLine> lines) { output.Add(lines); };
  const EditReport report = EditUsers(tev, request, fields.context());
  for (const std::string& skipped : report.skipped) tev.out.ComplainUtf8("tev: " + skipped);
  const ExitStatus status = Ended(tev, run, report, output);
  // Comes after Ended, which may still add the summary line to the output.
  output.Finish();
  return status;
}

}  // namespace tev
